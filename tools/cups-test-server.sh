#!/usr/bin/env bash
# A private CUPS server for the printing tests, in a folder of its own; the machine's own CUPS
# configuration, spool and service are never read or touched.
#
#   tools/cups-test-server.sh start DIR   starts it; DIR/env then holds CUPS_SERVER=... to export
#   tools/cups-test-server.sh stop DIR    stops it and removes DIR
#
# The server ends with the process that started it (ctest, or the shell that ran "start"),
# however that process ends: if "stop" was not run by then (a run that failed, timed out or was
# interrupted), a watcher stops its programs by their process ids and removes DIR.
#
# The server listens on DIR/cups.sock and on a loopback port, and has three queues:
#   Thermal  an EPL2 label printer (small PPD naming a thermal model) on file:DIR/out/thermal.out
#   Raw      a raw queue on file:DIR/out/raw.out: every document reaches the file unchanged
#            (Letter and A4, automatic and manual feed, both two-sided modes)
#   Virtual  an IPP Everywhere queue in front of an ippeveprinter virtual printer whose
#            attributes (media with margins, sources, sides, copies, resolution) come from
#            DIR/virtual.conf; it is the server's default printer. A PDF reaches it through the
#            distribution's filters (cups-filters), as on a desktop, and every document it
#            receives is kept in DIR/ippeve.
set -euo pipefail

usage() {
    echo "usage: $0 start|stop DIR" >&2
    exit 2
}
[[ $# -eq 2 || ($# -eq 4 && $1 == watch) ]] || usage
action=$1
dir=$2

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

wait_for() { # command..., up to 10 s
    for _ in $(seq 1 100); do
        if "$@" >/dev/null 2>&1; then return 0; fi
        sleep 0.1
    done
    return 1
}

port_open() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

stop_pid_file() {
    local file=$1 pid
    [[ -f "$file" ]] || return 0
    pid=$(cat "$file")
    if [[ -n "$pid" ]] && kill -0 "$pid" 2>/dev/null; then
        kill "$pid" 2>/dev/null || true
        for _ in $(seq 1 50); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -9 "$pid" 2>/dev/null || true
    fi
    rm -f "$file"
}

write_config() {
    local port=$1
    mkdir -p "$dir"/{etc/ppd,spool/tmp,cache,state/certs,log,out,ippeve}
    # Filters and backends run as an unprivileged user that must reach the spool and outputs.
    chmod 0755 "$dir" "$dir"/spool "$dir"/out
    chmod 1777 "$dir"/spool/tmp "$dir"/out
    cat >"$dir/etc/cups-files.conf" <<EOF
ServerRoot $dir/etc
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
ServerBin $dir/serverbin
DataDir /usr/share/cups
DocumentRoot /usr/share/cups/doc-root
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log

Printcap $dir/printcap
FileDevice Yes
SystemGroup root
EOF
    # The server's programs are the installed ones, as a desktop's print server has them: the
    # distribution's filters (cups-filters) turn a PDF into what the IPP Everywhere queue sends
    # its printer. Beside them one filter of our own copies a document to the device unchanged:
    # the two file queues send every document through it (a queue without any filter writes
    # nothing to a file: device).
    mkdir -p "$dir/serverbin/filter"
    local sub program
    for sub in backend cgi-bin daemon monitor notifier; do
        if [[ -e "/usr/lib/cups/$sub" ]]; then ln -sfn "/usr/lib/cups/$sub" "$dir/serverbin/$sub"; fi
    done
    for program in /usr/lib/cups/filter/*; do
        if [[ -e "$program" ]]; then ln -sfn "$program" "$dir/serverbin/filter/"; fi
    done
    printf '%s\n' '#!/bin/sh' '# job user title copies options [file]' \
        'if [ -n "$6" ]; then exec cat "$6"; else exec cat; fi' >"$dir/serverbin/filter/passthrough"
    chmod 0755 "$dir/serverbin" "$dir/serverbin/filter" "$dir/serverbin/filter/passthrough"
    cat >"$dir/etc/cupsd.conf" <<EOF
LogLevel warn
Listen $dir/cups.sock
Listen 127.0.0.1:$port
Browsing No
WebInterface No
DefaultAuthType None
MaxJobs 0
PreserveJobFiles No
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
    # A small driver description of an EPL2 thermal label printer: 4 x 6 in and 4 x 2 in labels
    # at 203 dpi.
    cat >"$dir/thermal.ppd" <<'EOF'
*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "THERMAL.PPD"
*Manufacturer: "Eltron"
*Product: "(TLP2844)"
*ModelName: "Eltron TLP2844"
*ShortNickName: "Eltron TLP2844"
*NickName: "Eltron TLP2844 EPL2"
*cupsFilter: "application/vnd.cups-raw 0 passthrough"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*DefaultResolution: 203dpi
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: w288h432
*PageSize w288h432/4.00x6.00": "<</PageSize[288 432]>>setpagedevice"
*PageSize w288h144/4.00x2.00": "<</PageSize[288 144]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: w288h432
*PageRegion w288h432/4.00x6.00": "<</PageSize[288 432]>>setpagedevice"
*PageRegion w288h144/4.00x2.00": "<</PageSize[288 144]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: w288h432
*ImageableArea w288h432/4.00x6.00": "0 0 288 432"
*ImageableArea w288h144/4.00x2.00": "0 0 288 144"
*DefaultPaperDimension: w288h432
*PaperDimension w288h432/4.00x6.00": "288 432"
*PaperDimension w288h144/4.00x2.00": "288 144"
EOF
    # The raw queue: every document reaches its file as it was sent. Letter and A4, an automatic
    # and a manual source and both two-sided modes, so that a job's options can be told apart.
    cat >"$dir/raw.ppd" <<'EOF'
*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "RAWFILE.PPD"
*Manufacturer: "Generic"
*Product: "(File)"
*ModelName: "Generic File Output"
*ShortNickName: "Generic File Output"
*NickName: "Generic File Output"
*cupsFilter: "application/vnd.cups-raw 0 passthrough"
*cupsFilter: "application/pdf 0 passthrough"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: Letter
*PageSize Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: Letter
*PageRegion Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: Letter
*ImageableArea Letter/US Letter: "0 0 612 792"
*ImageableArea A4/A4: "0 0 595 842"
*DefaultPaperDimension: Letter
*PaperDimension Letter/US Letter: "612 792"
*PaperDimension A4/A4: "595 842"
*OpenUI *InputSlot/Media Source: PickOne
*OrderDependency: 10 AnySetup *InputSlot
*DefaultInputSlot: Auto
*InputSlot Auto/Automatically Select: ""
*InputSlot Manual/Manual Feed: ""
*CloseUI: *InputSlot
*OpenUI *Duplex/2-Sided Printing: PickOne
*OrderDependency: 10 AnySetup *Duplex
*DefaultDuplex: None
*Duplex None/Off: ""
*Duplex DuplexNoTumble/Long Edge: ""
*Duplex DuplexTumble/Short Edge: ""
*CloseUI: *Duplex
EOF
    # The virtual printer's attributes: Letter, A4 and a 4 x 6 in card with their margins (in
    # hundredths of a millimetre), three sources, both two-sided modes, up to 99 copies and
    # 300 or 600 dpi.
    {
        echo 'ATTR text printer-make-and-model "Labelwright Virtual Sheet Printer"'
        echo 'ATTR mimeMediaType document-format-supported application/pdf'
        echo 'ATTR mimeMediaType document-format-default application/pdf'
        echo 'ATTR keyword media-supported na_letter_8.5x11in,iso_a4_210x297mm,na_index-4x6_4x6in'
        echo 'ATTR keyword media-default na_letter_8.5x11in'
        echo 'ATTR keyword media-ready na_letter_8.5x11in,iso_a4_210x297mm'
        local col=''
        local entry
        for entry in "21590 27940 635 635 423 423" "21000 29700 500 500 400 400" \
                     "10160 15240 300 300 300 300"; do
            set -- $entry
            col+="${col:+,}{MEMBER collection media-size {MEMBER integer x-dimension $1 MEMBER integer y-dimension $2}"
            col+=" MEMBER integer media-left-margin $3 MEMBER integer media-right-margin $4"
            col+=" MEMBER integer media-top-margin $5 MEMBER integer media-bottom-margin $6}"
        done
        echo "ATTR collection media-col-database $col"
        local sizes=''
        for entry in "21590 27940" "21000 29700" "10160 15240"; do
            set -- $entry
            sizes+="${sizes:+,}{MEMBER integer x-dimension $1 MEMBER integer y-dimension $2}"
        done
        echo "ATTR collection media-size-supported $sizes"
        echo 'ATTR collection media-col-default {MEMBER collection media-size {MEMBER integer x-dimension 21590 MEMBER integer y-dimension 27940} MEMBER integer media-left-margin 635 MEMBER integer media-right-margin 635 MEMBER integer media-top-margin 423 MEMBER integer media-bottom-margin 423 MEMBER keyword media-source auto}'
        echo 'ATTR keyword media-source-supported auto,main,manual'
        echo 'ATTR keyword sides-supported one-sided,two-sided-long-edge,two-sided-short-edge'
        echo 'ATTR keyword sides-default one-sided'
        echo 'ATTR rangeOfInteger copies-supported 1-99'
        echo 'ATTR integer copies-default 1'
        echo 'ATTR resolution printer-resolution-supported 300dpi,600dpi'
        echo 'ATTR resolution printer-resolution-default 600dpi'
        echo 'ATTR enum print-quality-supported 3,4,5'
        echo 'ATTR enum print-quality-default 4'
    } >"$dir/virtual.conf"
}

start() {
    # A server left behind by an interrupted run in the same folder is stopped first.
    if [[ -e "$dir/cupsd.pid" ]]; then stop; fi
    mkdir -p "$dir"
    local port eveport
    trap 'stop' ERR
    port=$(free_port)
    write_config "$port"
    /usr/sbin/cupsd -f -c "$dir/etc/cupsd.conf" -s "$dir/etc/cups-files.conf" \
        >"$dir/log/cupsd.out" 2>&1 &
    echo $! >"$dir/cupsd.pid"
    setsid "$0" watch "$dir" "$PPID" "$(cat "$dir/cupsd.pid")" </dev/null >/dev/null 2>&1 &
    export CUPS_SERVER="$dir/cups.sock"
    if ! wait_for lpstat -r; then
        echo "$0: cupsd did not start; see $dir/log" >&2
        cat "$dir/log/cupsd.out" "$dir/log/error_log" 2>/dev/null >&2 || true
        stop
        exit 1
    fi

    # ippeveprinter's DNS-SD client needs a message bus even with advertising off: a private one.
    dbus-daemon --session --nofork --address="unix:path=$dir/dbus.sock" \
        >"$dir/log/dbus.out" 2>&1 &
    echo $! >"$dir/dbus.pid"
    wait_for test -S "$dir/dbus.sock"
    eveport=$(free_port)
    DBUS_SYSTEM_BUS_ADDRESS="unix:path=$dir/dbus.sock" \
        /usr/sbin/ippeveprinter -r off -n localhost -p "$eveport" -d "$dir/ippeve" -k \
        -a "$dir/virtual.conf" Virtual >"$dir/log/ippeveprinter.out" 2>&1 &
    echo $! >"$dir/ippeveprinter.pid"
    local uri="ipp://localhost:$eveport/ipp/print"
    if ! wait_for port_open "$eveport"; then
        echo "$0: ippeveprinter did not start" >&2
        cat "$dir/log/ippeveprinter.out" >&2 || true
        stop
        exit 1
    fi

    : >"$dir/out/thermal.out"
    : >"$dir/out/raw.out"
    chmod 0666 "$dir/out/thermal.out" "$dir/out/raw.out"
    lpadmin -p Thermal -E -v "file:$dir/out/thermal.out" -P "$dir/thermal.ppd" 2>>"$dir/log/lpadmin.out"
    lpadmin -p Raw -E -v "file:$dir/out/raw.out" -P "$dir/raw.ppd" 2>>"$dir/log/lpadmin.out"
    lpadmin -p Virtual -E -v "$uri" -m everywhere 2>>"$dir/log/lpadmin.out"
    lpadmin -d Virtual 2>>"$dir/log/lpadmin.out"
    printf 'CUPS_SERVER=%s\nLW_CUPS_TEST_DIR=%s\nLW_CUPS_TEST_PORT=%s\n' \
        "$dir/cups.sock" "$dir" "$port" >"$dir/env"
}

stop() {
    stop_pid_file "$dir/ippeveprinter.pid"
    stop_pid_file "$dir/cupsd.pid"
    stop_pid_file "$dir/dbus.pid"
    # Only a folder this script laid out is removed.
    if [[ -f "$dir/etc/cups-files.conf" && -f "$dir/virtual.conf" ]]; then rm -rf "$dir"; fi
}

# Run in the background by "start": waits for the starting process to end, then stops the
# server of that start unless "stop" already did (DIR may hold a later start's server by then).
watch() {
    tail --pid="$3" -f /dev/null
    if [[ "$(cat "$dir/cupsd.pid" 2>/dev/null)" == "$4" ]]; then stop; fi
}

case "$action" in
start) start ;;
stop) stop ;;
watch) watch "$@" ;;
*) usage ;;
esac
