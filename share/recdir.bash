# recdir for bash: runs the chosen command line in this shell and keeps it in
# the history. Source it from ~/.bashrc:  . /usr/share/recdir/recdir.bash

recdir() {
    local __recdir_dir __recdir_status
    __recdir_dir=$(mktemp -d "${TMPDIR:-/tmp}/recdir.XXXXXXXXXX") || return
    command sh -c "$__recdir_run" recdir "$__recdir_dir" "$@"
    __recdir_status=$?
    if __recdir_running "$__recdir_dir"; then
        # Stopped (Ctrl-Z): bash goes on with this function at once, so the
        # line is left to the prompt after recdir has ended.
        __recdir_waiting+=("$__recdir_dir")
        __recdir_watch
        return "$__recdir_status"
    fi
    __recdir_finish "$__recdir_dir" "$__recdir_status"
}

# How recdir runs, in sh: it leaves its process number in the folder for the
# prompt to watch and its exit code for the prompt to read, Ctrl-C ends
# recdir alone and the function sees its exit code, and a hang-up or kill of
# the job (the shell exiting) takes the folder with it.
__recdir_run='dir=$1; shift
echo $$ >"$dir/pid" || exit 2
gone() { rm -rf -- "$dir"; exit "$1"; }
trap : INT
trap "gone 129" HUP
trap "gone 143" TERM
RECDIR_COMMAND_FILE=$dir/command recdir "$@"
code=$?
echo $code >"$dir/status"
exit $code'

__recdir_running() {
    local pid
    [ -f "$1/pid" ] && pid=$(< "$1/pid") && [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null
}

# The exit code recdir left in the folder; 2 when it left none (killed).
__recdir_exit_code() {
    local code=
    [ -f "$1/status" ] && code=$(< "$1/status")
    case $code in
    '' | *[!0-9]*) echo 2 ;;
    *) echo "$code" ;;
    esac
}

# Runs the folder's command line when recdir ended well and wrote one; the
# folder goes either way.
__recdir_finish() {
    local __recdir_line
    if [ "$2" -ne 0 ] || [ ! -f "$1/command" ]; then
        rm -rf -- "$1"
        return "$2"
    fi
    # The file is a DOS batch line: CR LF at its end and for every line end
    # within a quoted name.
    __recdir_line=$(< "$1/command")
    rm -rf -- "$1"
    __recdir_line=${__recdir_line%$'\r'}
    __recdir_line=${__recdir_line//$'\r\n'/$'\n'}
    __recdir_remember "$__recdir_line"
    eval "$__recdir_line"
}

# Adds the line to the history after the line that called recdir, which
# stays. history -s takes the place of the last entry when that is the line
# being run, so the last entry is written again first; when it was not
# taken, that second copy goes.
__recdir_remember() {
    local last number
    last=$(HISTTIMEFORMAT= builtin history 1)
    if [[ $last =~ ^\ *([0-9]+)[\ *]\ (.*)$ ]]; then
        number=${BASH_REMATCH[1]}
        builtin history -s -- "${BASH_REMATCH[2]}"
        last=$(HISTTIMEFORMAT= builtin history 1)
        if [[ $last =~ ^\ *([0-9]+) ]] && [ "${BASH_REMATCH[1]}" -gt "$number" ]; then
            builtin history -d "${BASH_REMATCH[1]}"
        fi
    fi
    builtin history -s -- "$1"
}

# The prompt's part: before each prompt, each stopped recdir that has ended
# since (fg and a pick, ESC, or killed) has its line run, once, or its folder
# removed. The hook stands first in PROMPT_COMMAND, on a line of its own,
# only while a recdir waits.
__recdir_resume() {
    local __recdir_status=$? __recdir_dir __recdir_ended=() __recdir_still=()
    for __recdir_dir in "${__recdir_waiting[@]}"; do
        if __recdir_running "$__recdir_dir"; then
            __recdir_still+=("$__recdir_dir")
        else
            __recdir_ended+=("$__recdir_dir")
        fi
    done
    __recdir_waiting=("${__recdir_still[@]}")
    [ ${#__recdir_waiting[@]} -ne 0 ] || __recdir_unwatch
    for __recdir_dir in "${__recdir_ended[@]}"; do
        __recdir_finish "$__recdir_dir" "$(__recdir_exit_code "$__recdir_dir")"
    done
    return "$__recdir_status"
}

__recdir_watch() {
    case $'\n'${PROMPT_COMMAND-}$'\n' in
    *$'\n'__recdir_resume$'\n'*) return ;;
    esac
    if [ -z "${PROMPT_COMMAND+set}" ]; then
        __recdir_prompt_was_unset=1
    fi
    PROMPT_COMMAND=__recdir_resume${PROMPT_COMMAND:+$'\n'$PROMPT_COMMAND}
}

__recdir_unwatch() {
    local commands=$'\n'${PROMPT_COMMAND-}$'\n'
    commands=${commands/$'\n'__recdir_resume$'\n'/$'\n'}
    commands=${commands#$'\n'}
    commands=${commands%$'\n'}
    if [ -z "$commands" ] && [ -n "${__recdir_prompt_was_unset-}" ]; then
        unset 'PROMPT_COMMAND[0]'
    else
        PROMPT_COMMAND=$commands
    fi
    unset __recdir_prompt_was_unset
}
