# recdir for zsh: runs the chosen command line in this shell and keeps it in
# the history. Source it from ~/.zshrc:  . /usr/share/recdir/recdir.zsh

# The line runs here, with the shell's own options; the rest keeps to zsh's.
recdir() {
    local __recdir_line
    __recdir_pick "$@" || return
    eval "$__recdir_line"
}

__recdir_pick() {
    emulate -L zsh
    local dir code subshell=$ZSH_SUBSHELL
    dir=$(mktemp -d "${TMPDIR:-/tmp}/recdir.XXXXXXXXXX") || return
    # Stopped (Ctrl-Z), zsh leaves the rest of this function to a copy of
    # itself that goes on after fg, where the line would run in vain: the
    # prompt of this shell takes the folder instead, so it waits there from
    # the start and goes when recdir ends here.
    __recdir_waiting+=($dir)
    __recdir_watch
    # Ctrl-C ends recdir, not this function, which still has to clean up.
    trap : INT
    RECDIR_COMMAND_FILE=$dir/command command sh -c $__recdir_run $dir "$@"
    code=$?
    (( ZSH_SUBSHELL == subshell )) || return $code
    __recdir_forget $dir
    __recdir_take $dir $code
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
    emulate -L zsh
    local pid
    [[ -f $1/pid ]] && pid=$(< $1/pid) && [[ -n $pid ]] && kill -0 $pid 2>/dev/null
}

# The file is a DOS batch line: CR LF at its end and for every line end
# within a quoted name.
__recdir_read_line() {
    emulate -L zsh
    local line
    line=$(< $1)
    line=${line%$'\r'}
    print -rn -- ${line//$'\r\n'/$'\n'}
}

# Sets the caller's __recdir_line from the folder when recdir ended well and
# wrote a command line, and keeps the line in the history; the folder goes
# either way.
__recdir_take() {
    emulate -L zsh
    local line
    if (( $2 != 0 )) || [[ ! -f $1/command ]]; then
        rm -rf -- $1
        return $2
    fi
    line=$(__recdir_read_line $1/command)
    rm -rf -- $1
    print -rs -- $line
    __recdir_line=$line
}

# The prompt's part: before each prompt, each stopped recdir that has ended
# since (fg and a pick, ESC, or killed) has its line run, once, or its folder
# removed.
__recdir_resume() {
    local __recdir_code=$? __recdir_line
    while __recdir_next_ended; do
        eval "$__recdir_line"
    done
    return $__recdir_code
}

# Sets __recdir_line from the first ended recdir with a line to run; false
# when there is none. After a stop the exit code went to fg; a run that did
# not end well (ESC, an error, killed) leaves no command file.
__recdir_next_ended() {
    emulate -L zsh
    local dir
    for dir in $__recdir_waiting; do
        __recdir_running $dir && continue
        __recdir_forget $dir
        [[ -f $dir/command ]] && __recdir_take $dir 0 && return 0
        rm -rf -- $dir
    done
    return 1
}

# Only while a recdir waits: the prompt's hook stands first in
# precmd_functions, and the shell's exit removes the waiting folders.
__recdir_watch() {
    emulate -L zsh
    precmd_functions=(__recdir_resume ${precmd_functions:#__recdir_resume})
    zshexit_functions=(__recdir_at_exit ${zshexit_functions:#__recdir_at_exit})
}

__recdir_forget() {
    emulate -L zsh
    __recdir_waiting=(${__recdir_waiting:#${(b)1}})
    (( $#__recdir_waiting )) && return
    precmd_functions=(${precmd_functions:#__recdir_resume})
    (( $#precmd_functions )) || unset precmd_functions
    zshexit_functions=(${zshexit_functions:#__recdir_at_exit})
    (( $#zshexit_functions )) || unset zshexit_functions
}

__recdir_at_exit() {
    emulate -L zsh
    local dir
    for dir in $__recdir_waiting; do
        rm -rf -- $dir
    done
}
