/* The few internal definitions of the desktop's C library that its single-precision
 * trigonometry sources use, for compiling those sources into the browser build
 * (scripts/web). Results only: floating-point exception flags are not kept. */
#pragma once
#include <errno.h>
#include <math.h>
#include <stdint.h>

#ifndef __glibc_likely
#define __glibc_likely(c) __builtin_expect(!!(c), 1)
#define __glibc_unlikely(c) __builtin_expect(!!(c), 0)
#endif
#define __set_errno(e) (errno = (e))
#define attribute_hidden __attribute__((visibility("hidden")))

typedef union {
    float value;
    uint32_t word;
} ieee_float_shape_type;
#define GET_FLOAT_WORD(i, d)                                                                       \
    do {                                                                                           \
        ieee_float_shape_type gf_u;                                                                \
        gf_u.value = (d);                                                                          \
        (i) = gf_u.word;                                                                           \
    } while (0)
#define SET_FLOAT_WORD(d, i)                                                                       \
    do {                                                                                           \
        ieee_float_shape_type sf_u;                                                                \
        sf_u.word = (i);                                                                           \
        (d) = sf_u.value;                                                                          \
    } while (0)

float __kernel_tanf(float, float, int);
float __atanf(float);
