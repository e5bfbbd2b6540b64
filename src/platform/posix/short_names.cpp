// DOS short names for host names.
