// A POSIX header: the shared layer of the long-name hosts must not need it.
#error "a POSIX header in the shared layer"
