/* Keeps an evaluation the compiler could otherwise move or drop (exception flags aside, the
 * value is what matters here). */
#pragma once
#define math_opt_barrier(x) ({ volatile __typeof(x) barrier_ = (x); barrier_; })
#define math_force_eval(x) ({ volatile __typeof(x) barrier_ = (x); (void)barrier_; })
