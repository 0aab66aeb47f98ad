# Stands in for a check written in Python when no interpreter was found.
message(FATAL_ERROR "${WHAT}: python3 was not found when the build was configured; install it (tools/setup.sh) and configure again")
