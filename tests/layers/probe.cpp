// Compiled with one layer's include roots and one header, PROBE: it compiles
// exactly when the layer may use that header.
#include PROBE

int main() { return 0; }
