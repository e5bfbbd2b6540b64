# recdir for fish: runs the chosen command line in this shell and keeps it in
# the history. Source it from ~/.config/fish/config.fish:
#     source /usr/share/recdir/recdir.fish

function recdir --description 'Pick a recently modified file and run the command for it here'
    set -l temporary /tmp
    set -q TMPDIR; and set temporary $TMPDIR
    set -l dir (mktemp -d $temporary/recdir.XXXXXXXXXX)
    or return
    # fish would drop the rest of this function after a Ctrl-C that ends
    # recdir; through sh it sees the exit code alone.
    RECDIR_COMMAND_FILE=$dir/command sh -c 'trap : INT; command recdir "$@"; exit $?' recdir $argv
    set -l code $status
    if test $code -ne 0; or not test -f $dir/command
        rm -rf -- $dir
        return $code
    end
    set -l line (__recdir_read_line $dir/command)
    rm -rf -- $dir
    # The line is for a POSIX shell: the command word, a blank, and the path,
    # one word quoted for sh. sh reads the path back, fish quotes it anew.
    set -l word (string split -m 1 -- ' ' $line)[1]
    set -l quoted (string sub -s (math (string length -- $word) + 2) -- $line | string collect)
    set -l command $word
    if test -n "$quoted"
        set -l path (sh -c 'eval "printf %s $1"' sh $quoted | string collect -N)
        set command "$word "(string escape -- $path)
    end
    __recdir_remember $command
    eval $command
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
