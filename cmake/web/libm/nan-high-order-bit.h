/* IEEE 754-2008 quiet NaNs have the high mantissa bit set, as on every target here. */
#define HIGH_ORDER_BIT_IS_SET_FOR_SNAN 0
