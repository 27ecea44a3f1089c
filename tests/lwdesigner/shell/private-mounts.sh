#!/bin/sh
# Runs a test command in a mount namespace of its own, where the test may mount small file
# systems of its own (LW_PRIVATE_MOUNTS=1 tells it so). Exits 77, which ctest counts as skipped,
# where no such namespace can be made.
for flags in -m -rm; do
    if unshare $flags true 2>/dev/null; then
        LW_PRIVATE_MOUNTS=1 exec unshare $flags "$@"
    fi
done
echo "no mount namespace of its own can be made here" >&2
exit 77
