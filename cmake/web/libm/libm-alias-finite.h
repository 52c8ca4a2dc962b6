/* Public names come from the compile line (scripts/web), not from aliases. */
#define libm_alias_finite(from, to)
