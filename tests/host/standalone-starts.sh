#!/usr/bin/env bash
# The standalone program starts, shows its window and keeps running until stopped.
# Runs with a home folder of its own so that the settings file and the preset folder
# land in a temporary place.
set -u
program="$1"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
HOME="$home" timeout 8 "$program" >"$home/log" 2>&1
status=$?
cat "$home/log"
if [ "$status" -ne 124 ]; then
    echo "the standalone program ended by itself with status $status"
    exit 1
fi
