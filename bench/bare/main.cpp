// The cold-start benchmark's bare Qt program: the bare window in a program that links Qt
// Widgets alone, so it loads only what any Qt Widgets program loads.
#include "BareWindow.h"

int main(int argc, char** argv)
{
    return runBareWindow(argc, argv);
}
