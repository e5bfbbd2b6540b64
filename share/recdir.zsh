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
    command sh -c $__recdir_run recdir $dir "$@"
    code=$?
    (( ZSH_SUBSHELL == subshell )) || return $code
    __recdir_forget $dir
    __recdir_take $dir $code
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
    emulate -L zsh
    local pid
    [[ -f $1/pid ]] && pid=$(< $1/pid) && [[ -n $pid ]] && kill -0 $pid 2>/dev/null
}

# The exit code recdir left in the folder; 2 when it left none (killed).
__recdir_exit_code() {
    emulate -L zsh
    local code
    [[ -f $1/status ]] && code=$(< $1/status)
    [[ $code == <-> ]] && print -r -- $code || print 2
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
    # The file is a DOS batch line: CR LF at its end and for every line end
    # within a quoted name.
    line=$(< $1/command)
    rm -rf -- $1
    line=${line%$'\r'}
    line=${line//$'\r\n'/$'\n'}
    print -rs -- $line
    __recdir_line=$line
}

# The prompt's part: before each prompt, each stopped recdir that has ended
# since (fg and a pick, ESC, or killed) has its line run, once, or its folder
# removed. The hook stands first in precmd_functions only while a recdir
# waits.
__recdir_resume() {
    local __recdir_code=$? __recdir_line
    while __recdir_next_ended; do
        eval "$__recdir_line"
    done
    return $__recdir_code
}

# Sets __recdir_line from the first ended recdir with a line to run; false
# when there is none.
__recdir_next_ended() {
    emulate -L zsh
    local dir
    for dir in $__recdir_waiting; do
        __recdir_running $dir && continue
        __recdir_forget $dir
        __recdir_take $dir $(__recdir_exit_code $dir) && return 0
    done
    return 1
}

__recdir_watch() {
    emulate -L zsh
    precmd_functions=(__recdir_resume ${precmd_functions:#__recdir_resume})
}

__recdir_forget() {
    emulate -L zsh
    __recdir_waiting=(${__recdir_waiting:#${(b)1}})
    (( $#__recdir_waiting )) && return
    precmd_functions=(${precmd_functions:#__recdir_resume})
    (( $#precmd_functions )) || unset precmd_functions
}
