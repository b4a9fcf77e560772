#include <cstdio>
int main() { std::puts("wobblecrest"); return 0; }
