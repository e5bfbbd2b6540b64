// Terminal bytes decoded into PC keys.
