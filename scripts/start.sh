#!/usr/bin/env bash
# Builds everything, then starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
exec build/host/app/sorvel-dash
