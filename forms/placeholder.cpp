// Does nothing but return zero.
int FrekviaFormsPlaceholder() { return 0; }
