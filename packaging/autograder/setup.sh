#!/usr/bin/env bash
# Installs the workbench's grader on a course platform's Debian 12 image. The platform runs it
# once, as root, when it builds the autograder from the zip, with this script's folder holding
# what the zip held: the exercise (one *.json), run_autograder, and either the workbench's
# package zanto_*.deb (scripts/package builds it) or a folder zanto/ with the programs as
# `cmake --install build --prefix zanto` lays them out.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
export DEBIAN_FRONTEND=noninteractive

shopt -s nullglob
packages=("$here"/zanto_*.deb)
if [ ${#packages[@]} -gt 1 ]; then
    echo "setup.sh: more than one zanto_*.deb beside this script: ${packages[*]}" >&2
    exit 1
fi

apt-get update -qq
if [ ${#packages[@]} -eq 1 ]; then
    # apt fetches what the package depends on: the Qt 6 libraries and a Japanese font.
    apt-get install -y -qq --no-install-recommends "${packages[0]}"
elif [ -x "$here/zanto/bin/zanto-cli" ]; then
    # The programs of a build: zanto-grader, which runs zanto-cli grade, needs Qt's core
    # library, and the plot module zanto-plot.so (loaded for plant plots) the GUI library and
    # the platform plugins.
    apt-get install -y -qq --no-install-recommends libqt6core6 libqt6gui6 qt6-qpa-plugins \
        fonts-ipafont-gothic
    rm -rf /opt/zanto
    cp -a "$here/zanto" /opt/zanto
    ln -sf /opt/zanto/bin/zanto-cli /usr/local/bin/zanto-cli
else
    echo "setup.sh: neither zanto_*.deb nor zanto/bin/zanto-cli beside this script" >&2
    exit 1
fi

# The platform copies run_autograder to the root itself; make sure it can be run.
chmod +x "$here/run_autograder"
zanto-cli 2>/dev/null || [ $? -eq 1 ] # prints its usage and ends with 1: it starts
echo "setup.sh: $(command -v zanto-cli) is ready"
