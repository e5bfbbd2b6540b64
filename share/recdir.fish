# recdir for fish: runs the chosen command line in this shell and keeps it in
# the history. Source it from ~/.config/fish/config.fish:
#     source /usr/share/recdir/recdir.fish

function recdir --description 'Pick a recently modified file and run the command for it here'
    set -l temporary /tmp
    set -q TMPDIR; and set temporary $TMPDIR
    set -l __recdir_dir (mktemp -d $temporary/recdir.XXXXXXXXXX)
    or return
    # A run that Ctrl-C ends drops the rest of this function in an
    # interactive fish, and one stopped with Ctrl-Z goes on at the prompt:
    # the folder waits for the prompt from the start, and goes when the run
    # ends here. Without a handler of its own for the signal a fish that is
    # not interactive would end itself.
    set -g -a __recdir_waiting $__recdir_dir
    function __recdir_interrupted --on-signal INT
    end
    RECDIR_COMMAND_FILE=$__recdir_dir/command command sh -c $__recdir_run $__recdir_dir $argv
    set -l __recdir_code $status
    functions -e __recdir_interrupted
    __recdir_running $__recdir_dir; and return $__recdir_code
    __recdir_forget $__recdir_dir
    __recdir_finish $__recdir_dir $__recdir_code
end

function __recdir_forget --argument-names dir
    set -l rest
    for waiting in $__recdir_waiting
        test "$waiting" = "$dir"; or set -a rest $waiting
    end
    set -g __recdir_waiting $rest
end

# recdir runs as the job itself, so that the shell sees it stop only once it
# has put the terminal back; its process number stays in the folder. Where
# neither RECDIRCMD nor the words name a command word (a word -C or -c; recdir
# parts RECDIRCMD at blanks, tab to CR, and those bytes with the top bit set),
# the word is the editor that VISUAL or EDITOR names, else vi: recdir's own
# WP is a DOS program.
set -g __recdir_run 'echo $$ >"$0/pid" || exit
__recdir_word=-C${VISUAL:-${EDITOR:-vi}}
__recdir_blanks=$(printf " \t\n\v\f\r\211\212\213\214\215\240.")
case $RECDIRCMD in -[Cc]* | *["${__recdir_blanks%.}"]-[Cc]*) __recdir_word= ;; esac
for __recdir_argument; do case $__recdir_argument in -[Cc]*) __recdir_word= ;; esac; done
exec recdir ${__recdir_word:+"$__recdir_word"} "$@"'

function __recdir_running --argument-names dir
    test -f $dir/pid; or return
    read -l pid <$dir/pid; or return
    test -n "$pid"; and command kill -0 $pid 2>/dev/null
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
# and reads it back into the history. fish takes an item from its file only
# once its clock has passed the item's time and sorts its file by time, so
# the line gets the time of the newest item there (the recdir call's, which
# fish may have set a second ahead) and waits for it when it lies ahead, a
# second more at most when fish has read its file in that second.
function __recdir_remember
    set -q fish_private_mode; and return
    set -l session fish
    set -q fish_history; and set session $fish_history
    test -n "$session"; or return
    set -l data ~/.local/share
    set -q XDG_DATA_HOME; and set data $XDG_DATA_HOME
    mkdir -p $data/fish; or return
    set -l file $data/fish/{$session}_history
    builtin history save
    set -l when (date +%s)
    set -l newest (tail -n 40 $file 2>/dev/null | string replace -rf '^  when: ([0-9]+)$' '$1')[-1]
    if test -n "$newest"; and test $newest -gt $when; and test $newest -le (math $when + 1)
        set when $newest
    end
    set -l escaped (string replace -a '\\' '\\\\' -- $argv[1] | string join '\n')
    printf '- cmd: %s\n  when: %s\n' "$escaped" $when >>$file; or return
    # A merge in the second fish last read its file in does nothing.
    for second in $when (math $when + 1)
        while test (date +%s) -lt $second
            sleep 0.1
        end
        builtin history merge
        set -l last (builtin history search --max 1 | string collect)
        test "$last" = "$argv[1]"; and return
    end
end

# After each command line, each waiting recdir that has ended since (fg and
# a pick, ESC, killed, or ended by Ctrl-C) has its folder removed, and the
# first with a line to run has it run as if typed at the prompt: a command
# run from an event gets no job control (Ctrl-Z would not stop it), and
# typed, the line goes into the history as fish keeps it. The exit code went
# to fg; a run that did not end well leaves no command file.
function __recdir_resume --on-event fish_postexec
    set -q __recdir_waiting[1]; or return
    functions -e __recdir_interrupted
    set -l waiting $__recdir_waiting
    set -g __recdir_waiting
    set -l line
    for dir in $waiting
        if test -n "$line"; or __recdir_running $dir
            set -g -a __recdir_waiting $dir
        else
            if test -f $dir/command
                set line (__recdir_read_line $dir/command)
            end
            rm -rf -- $dir
        end
    end
    test -n "$line"; or return
    commandline -r -- $line
    commandline -f execute
end

# The shell's exit removes the waiting folders.
function __recdir_at_exit --on-event fish_exit
    for dir in $__recdir_waiting
        rm -rf -- $dir
    end
end
