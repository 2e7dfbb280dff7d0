# The About box: added by its own change.
