#!/usr/bin/env bash
# A private PostgreSQL server for the ODBC tests and the ODBC bench; the machine's own clusters,
# configuration and services are never read or touched.
#
#   tools/pg-test-server.sh start DIR   starts it; DIR/env then holds the lines to export
#   tools/pg-test-server.sh stop DIR    stops it, removes its temporary folder and DIR
#
# The server ends with the process that started it (ctest, or the shell that ran "start"),
# however that process ends: if "stop" was not run by then (a run that failed, timed out or was
# interrupted), a watcher stops the server by its process id and removes its folders.
#
# The cluster is made by initdb in a temporary folder (mktemp), listens on a free port of
# 127.0.0.1 and on a Unix socket in that folder, and holds the database "labelwright" owned by
# the role "labelwright" (password "lw-secret"), which signs in with its password over TCP; the
# socket trusts the server's own user. DIR/env defines LW_PG_HOST (127.0.0.1), LW_PG_PORT,
# LW_PG_SOCKET_DIR, LW_PG_DATABASE, LW_PG_USER, LW_PG_PASSWORD and LW_PG_BIN (the server's
# programs, psql among them). Run as root, the server runs as the user "postgres".
set -euo pipefail

usage() {
    echo "usage: $0 start|stop DIR" >&2
    exit 2
}
[[ $# -eq 2 || ($# -eq 4 && $1 == watch) ]] || usage
action=$1
dir=$2

find_bin() {
    local candidate
    for candidate in /usr/lib/postgresql/15/bin /usr/lib/postgresql/*/bin; do
        if [[ -x "$candidate/initdb" && -x "$candidate/pg_ctl" ]]; then
            echo "$candidate"
            return 0
        fi
    done
    echo "$0: no PostgreSQL server programs found (package postgresql-15)" >&2
    return 1
}

free_port() {
    local port
    for _ in $(seq 1 50); do
        port=$((20000 + RANDOM % 20000))
        if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
            echo "$port"
            return 0
        fi
    done
    return 1
}

# Runs a server program as the server's user: "postgres" when we are root (the server refuses
# to run as root), ourselves otherwise.
as_server() {
    if [[ $(id -u) -eq 0 ]]; then
        runuser -u postgres -- "$@"
    else
        "$@"
    fi
}

start() {
    local bin port tmp
    bin=$(find_bin)
    if [[ -f "$dir/env" ]]; then stop; fi
    mkdir -p "$dir"
    tmp=$(mktemp -d /tmp/lw-pg.XXXXXX)
    echo "$tmp" >"$dir/folder"
    setsid "$0" watch "$dir" "$PPID" "$tmp" </dev/null >/dev/null 2>&1 &
    [[ $(id -u) -eq 0 ]] && chown postgres: "$tmp"
    chmod 0700 "$tmp"
    port=$(free_port)
    local pwfile="$tmp/pw"
    echo "lw-secret" >"$pwfile"
    [[ $(id -u) -eq 0 ]] && chown postgres: "$pwfile"
    as_server "$bin/initdb" -D "$tmp/data" -A trust -E UTF8 --locale=C.UTF-8 \
        -U postgres >"$tmp/initdb.log" 2>&1 || {
        cat "$tmp/initdb.log" >&2
        return 1
    }
    cat >>"$tmp/data/postgresql.conf" <<EOF
listen_addresses = '127.0.0.1'
port = $port
unix_socket_directories = '$tmp'
fsync = off
synchronous_commit = off
full_page_writes = off
max_connections = 40
shared_buffers = 32MB
logging_collector = off
EOF
    cat >"$tmp/data/pg_hba.conf" <<EOF
local all postgres trust
local all all scram-sha-256
host all all 127.0.0.1/32 scram-sha-256
EOF
    as_server "$bin/pg_ctl" -D "$tmp/data" -l "$tmp/server.log" -w -t 30 start >/dev/null || {
        cat "$tmp/server.log" >&2
        return 1
    }
    as_server "$bin/psql" -h "$tmp" -p "$port" -U postgres -d postgres -v ON_ERROR_STOP=1 -q \
        -c "create role labelwright login password 'lw-secret'" \
        -c "create database labelwright owner labelwright" >/dev/null
    rm -f "$pwfile"
    cat >"$dir/env" <<EOF
LW_PG_HOST=127.0.0.1
LW_PG_PORT=$port
LW_PG_SOCKET_DIR=$tmp
LW_PG_DATABASE=labelwright
LW_PG_USER=labelwright
LW_PG_PASSWORD=lw-secret
LW_PG_BIN=$bin
EOF
}

# Stops the server of one temporary folder and removes the folder: by the postmaster's process id
# (pg_ctl reads it from the data folder), then by force if it has not ended.
stop_folder() {
    local tmp=$1 bin pid
    [[ "$tmp" == /tmp/lw-pg.* ]] || return 0
    if [[ -d "$tmp/data" ]]; then
        bin=$(find_bin)
        pid=$(head -n 1 "$tmp/data/postmaster.pid" 2>/dev/null || true)
        as_server "$bin/pg_ctl" -D "$tmp/data" -m immediate -w -t 30 stop >/dev/null 2>&1 || true
        if [[ "$pid" =~ ^[0-9]+$ ]] && kill -0 "$pid" 2>/dev/null; then kill -9 "$pid" || true; fi
    fi
    rm -rf "$tmp"
}

stop() {
    [[ -f "$dir/folder" ]] && stop_folder "$(cat "$dir/folder")"
    rm -rf "$dir"
}

# Run in the background by "start": waits for the starting process to end, then stops the server
# of that start unless "stop" already did (DIR may hold a later start's server by then).
watch() {
    local owner=$3 tmp=$4
    tail --pid="$owner" -f /dev/null
    [[ -d "$tmp" ]] || return 0
    stop_folder "$tmp"
    if [[ "$(cat "$dir/folder" 2>/dev/null)" == "$tmp" ]]; then rm -rf "$dir"; fi
}

case "$action" in
start) start ;;
stop) stop ;;
watch) watch "$@" ;;
*) usage ;;
esac
