# recdir for bash: runs the chosen command line in this shell and keeps it in
# the history. Source it from ~/.bashrc:  . /usr/share/recdir/recdir.bash

recdir() {
    local __recdir_dir __recdir_status __recdir_trap
    __recdir_dir=$(mktemp -d "${TMPDIR:-/tmp}/recdir.XXXXXXXXXX") || return
    # Ctrl-C ends recdir, not this function, which still has to clean up.
    __recdir_trap=$(trap -p INT)
    trap : INT
    RECDIR_COMMAND_FILE=$__recdir_dir/command command sh -c "$__recdir_run" "$__recdir_dir" "$@"
    __recdir_status=$?
    eval "${__recdir_trap:-trap - INT}"
    if __recdir_running "$__recdir_dir"; then
        # Stopped (Ctrl-Z): bash goes on with this function at once, so the
        # line is left to the prompt after recdir has ended.
        __recdir_waiting+=("$__recdir_dir")
        __recdir_watch
        return "$__recdir_status"
    fi
    __recdir_finish "$__recdir_dir" "$__recdir_status"
}

# recdir runs as the job itself, so that the shell sees it stop only once it
# has put the terminal back; its process number stays in the folder. Where
# neither RECDIRCMD nor the words name a command word (a word -C or -c; recdir
# parts RECDIRCMD at blanks, tab to CR, and those bytes with the top bit set),
# the word is the editor that VISUAL or EDITOR names, else vi: recdir's own
# WP is a DOS program.
__recdir_run='echo $$ >"$0/pid" || exit
__recdir_word=-C${VISUAL:-${EDITOR:-vi}}
__recdir_blanks=$(printf " \t\n\v\f\r\211\212\213\214\215\240.")
case $RECDIRCMD in -[Cc]* | *["${__recdir_blanks%.}"]-[Cc]*) __recdir_word= ;; esac
for __recdir_argument; do case $__recdir_argument in -[Cc]*) __recdir_word= ;; esac; done
exec recdir ${__recdir_word:+"$__recdir_word"} "$@"'

__recdir_running() {
    local pid
    [ -f "$1/pid" ] && pid=$(< "$1/pid") && [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null
}

# Runs the folder's command line when recdir ended well and wrote one; the
# folder goes either way.
__recdir_finish() {
    local __recdir_line
    if [ "$2" -ne 0 ] || [ ! -f "$1/command" ]; then
        rm -rf -- "$1"
        return "$2"
    fi
    __recdir_line=$(__recdir_read_line "$1/command")
    rm -rf -- "$1"
    __recdir_remember "$__recdir_line"
    eval "$__recdir_line"
}

# The file is a DOS batch line: CR LF at its end and for every line end
# within a quoted name.
__recdir_read_line() {
    local line
    line=$(< "$1")
    line=${line%$'\r'}
    printf '%s' "${line//$'\r\n'/$'\n'}"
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
# removed.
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
    # After a stop the exit code went to fg; a run that did not end well
    # (ESC, an error, killed) leaves no command file, so nothing runs.
    for __recdir_dir in "${__recdir_ended[@]}"; do
        __recdir_finish "$__recdir_dir" 0
    done
    return "$__recdir_status"
}

# Only while a recdir waits: the prompt's hook stands first in
# PROMPT_COMMAND, on a line of its own, and the shell's exit removes the
# waiting folders before it runs the EXIT trap that was set before.
__recdir_watch() {
    case $'\n'${PROMPT_COMMAND-}$'\n' in
    *$'\n'__recdir_resume$'\n'*) ;;
    *)
        [ -n "${PROMPT_COMMAND+set}" ] || __recdir_prompt_was_unset=1
        PROMPT_COMMAND=__recdir_resume${PROMPT_COMMAND:+$'\n'$PROMPT_COMMAND}
        ;;
    esac
    if [ -z "${__recdir_exit_trap+set}" ]; then
        __recdir_exit_trap=$(trap -p EXIT)
        trap __recdir_at_exit EXIT
    fi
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
    # A trap set since is the user's, and stays.
    if [ -n "${__recdir_exit_trap+set}" ]; then
        if [ "$(trap -p EXIT)" = "trap -- '__recdir_at_exit' EXIT" ]; then
            eval "${__recdir_exit_trap:-trap - EXIT}"
        fi
        unset __recdir_exit_trap
    fi
}

__recdir_at_exit() {
    local status=$? dir words
    for dir in "${__recdir_waiting[@]}"; do
        rm -rf -- "$dir"
    done
    # The trap as trap -p printed it: trap -- 'COMMANDS' EXIT.
    if [ -n "${__recdir_exit_trap-}" ]; then
        eval "words=($__recdir_exit_trap)"
        (exit "$status")
        eval "${words[2]}"
    fi
}
