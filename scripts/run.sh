#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the tool (installing what is missing) and starts it on the user's display.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh run
cmake --preset app >/dev/null
cmake --build --preset app -j "$(nproc)"
exec build/app/ui/klanglupe
