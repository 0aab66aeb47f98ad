/*
 * Hands the command line to RunTessarine and returns its result as the exit code.
 */
#include "app/ui/Start.h"

int main(int argc, char** argv)
{
    return RunTessarine(argc, argv);
}
