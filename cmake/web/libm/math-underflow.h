/* Raising the underflow flag does not change a result: nothing to do here. */
#define math_check_force_underflow(x) ((void)0)
