#!/usr/bin/env bash
# Builds what the program needs (each step skips itself when nothing changed), then starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
# Only the program: tests and benchmarks are not waited for.
bash scripts/build.sh sorvel-dash
exec build/host/app/sorvel-dash
