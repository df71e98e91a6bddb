/*
 * Hands the arguments to the application and returns its exit code.
 */
#include "App.h"

int main(int argc, char** argv) { return rl::app::run(argc, argv); }
