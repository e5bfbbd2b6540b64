# recdir for fish: runs the chosen command line in this shell and keeps it in
# the history. Source it from ~/.config/fish/config.fish:
#     source /usr/share/recdir/recdir.fish

function recdir --description 'Pick a recently modified file and run the command for it here'
    set -l temporary /tmp
    set -q TMPDIR; and set temporary $TMPDIR
    set -l __recdir_dir (mktemp -d $temporary/recdir.XXXXXXXXXX)
    or return
    sh -c $__recdir_run recdir $__recdir_dir $argv
    set -l __recdir_code $status
    if __recdir_running $__recdir_dir
        # Stopped (Ctrl-Z): fish goes on with this function at once, so the
        # line is left to the prompt after recdir has ended.
        set -g -a __recdir_waiting $__recdir_dir
        return $__recdir_code
    end
    __recdir_finish $__recdir_dir $__recdir_code
end

# How recdir runs, in sh: it leaves its process number in the folder for the
# prompt to watch and its exit code for the prompt to read, Ctrl-C ends
# recdir alone (fish would drop the rest of the function after a Ctrl-C that
# ends recdir; through sh it sees the exit code alone), and a hang-up or kill
# of the job (the shell exiting) takes the folder with it.
set -g __recdir_run 'dir=$1; shift
echo $$ >"$dir/pid" || exit 2
gone() { rm -rf -- "$dir"; exit "$1"; }
trap : INT
trap "gone 129" HUP
trap "gone 143" TERM
RECDIR_COMMAND_FILE=$dir/command recdir "$@"
code=$?
echo $code >"$dir/status"
exit $code'

function __recdir_running --argument-names dir
    test -f $dir/pid; or return
    read -l pid <$dir/pid; or return
    test -n "$pid"; and command kill -0 $pid 2>/dev/null
end

# The exit code recdir left in the folder; 2 when it left none (killed).
function __recdir_exit_code --argument-names dir
    set -l code
    test -f $dir/status; and read code <$dir/status
    string match -qr '^[0-9]+$' -- "$code"; and echo $code; or echo 2
end

# Runs the folder's command line when recdir ended well and wrote one; the
# folder goes either way. The line is quoted alike for sh and fish.
function __recdir_finish
    if test $argv[2] -ne 0; or not test -f $argv[1]/command
        rm -rf -- $argv[1]
        return $argv[2]
    end
    set -l __recdir_line (__recdir_read_line $argv[1]/command)
    rm -rf -- $argv[1]
    __recdir_remember $__recdir_line
    eval $__recdir_line
end

# The DOS batch line of the file: CR LF at its end and for every line end
# within a quoted name.
function __recdir_read_line
    set -l text (string collect -N <$argv[1])
    set text (string replace -r '\r\n$' '' -- $text | string collect)
    string replace -a \r\n \n -- $text | string collect
end

# Appends the line to this session's history file, as fish itself writes it,
# and reads it back into the history.
function __recdir_remember
    set -q fish_private_mode; and return
    set -l session fish
    set -q fish_history; and set session $fish_history
    test -n "$session"; or return
    set -l data ~/.local/share
    set -q XDG_DATA_HOME; and set data $XDG_DATA_HOME
    mkdir -p $data/fish; or return
    set -l escaped (string replace -a '\\' '\\\\' -- $argv[1] | string join '\n')
    printf '- cmd: %s\n  when: %s\n' "$escaped" (date +%s) >>$data/fish/{$session}_history
    and builtin history merge
end

# After each command line, each stopped recdir that has ended since (fg and a
# pick, ESC, or killed) has its folder removed, and the first with a line to
# run has it run as if typed at the prompt: a command run from an event gets
# no job control (Ctrl-Z would not stop it), and typed, the line goes into
# the history as fish keeps it.
function __recdir_resume --on-event fish_postexec
    set -q __recdir_waiting[1]; or return
    set -l waiting $__recdir_waiting
    set -g __recdir_waiting
    set -l line
    for dir in $waiting
        if test -n "$line"; or __recdir_running $dir
            set -g -a __recdir_waiting $dir
        else
            if test (__recdir_exit_code $dir) -eq 0; and test -f $dir/command
                set line (__recdir_read_line $dir/command)
            end
            rm -rf -- $dir
        end
    end
    test -n "$line"; or return
    commandline -r -- $line
    commandline -f execute
end
