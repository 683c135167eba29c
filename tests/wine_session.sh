#!/bin/sh
# Starts or stops the one wineserver that serves every Windows test in
# $WINEPREFIX. Its streams go to /dev/null so that it holds none of ctest's.
# usage: wine_session.sh start WINE WINESERVER | stop WINESERVER
set -eu
exec </dev/null >/dev/null 2>&1
case $1 in
start)
    mkdir -p "$WINEPREFIX"
    "$3" -p
    "$2" wineboot --init
    ;;
stop)
    "$2" -k
    ;;
esac
