#!/usr/bin/env bash
# Remakes the bundled subsets of DejaVu Sans (Debian: fonts-dejavu-core, python3-fonttools).
set -euo pipefail
cd "$(dirname "$0")"
SRC=/usr/share/fonts/truetype/dejavu
U="U+0020-007E,U+00A0-017F,U+0192,U+02C6,U+02C7,U+02DC,U+02D8-02DD,U+2010-2027,U+2030-203A,U+2044,U+20AC,U+2122,U+2190-2195,U+21D0-21D4,U+2212,U+2248,U+2260,U+2264,U+2265,U+2713,U+2714,U+2717,U+2718,U+00B0,U+2022,U+2026"
for f in DejaVuSans DejaVuSans-Bold DejaVuSans-Oblique; do
  python3 -m fontTools.subset "$SRC/$f.ttf" --unicodes="$U" --output-file="$f.ttf" \
    --layout-features='' --no-hinting --drop-tables+=FFTM,GPOS,GSUB,GDEF,kern --name-IDs='*'
done
