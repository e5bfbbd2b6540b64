# recdir for bash: runs the chosen command line in this shell and keeps it in
# the history. Source it from ~/.bashrc:  . /usr/share/recdir/recdir.bash

recdir() {
    local __recdir_dir __recdir_status __recdir_line __recdir_trap
    __recdir_dir=$(mktemp -d "${TMPDIR:-/tmp}/recdir.XXXXXXXXXX") || return
    # Ctrl-C ends recdir, not this function, which still has to clean up.
    __recdir_trap=$(trap -p INT)
    trap : INT
    RECDIR_COMMAND_FILE="$__recdir_dir/command" command recdir "$@"
    __recdir_status=$?
    eval "${__recdir_trap:-trap - INT}"
    if [ "$__recdir_status" -ne 0 ] || [ ! -f "$__recdir_dir/command" ]; then
        rm -rf -- "$__recdir_dir"
        return "$__recdir_status"
    fi
    # The file is a DOS batch line: CR LF at its end and for every line end
    # within a quoted name.
    __recdir_line=$(< "$__recdir_dir/command")
    rm -rf -- "$__recdir_dir"
    __recdir_line=${__recdir_line%$'\r'}
    __recdir_line=${__recdir_line//$'\r\n'/$'\n'}
    history -s -- "$__recdir_line"
    eval "$__recdir_line"
}
