# Sourced by the run scripts: a private runtime folder (mode 0700) for the programs when the
# session has none, where the running programs register and their sockets live.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR="${TMPDIR:-/tmp}/orvella-runtime-$(id -u)"
  mkdir -p -m 0700 "$XDG_RUNTIME_DIR"
  # One made by someone else, or open to others, is not private.
  if [ -L "$XDG_RUNTIME_DIR" ] || [ ! -O "$XDG_RUNTIME_DIR" ] \
    || [ "$(stat -c %a "$XDG_RUNTIME_DIR")" != 700 ]; then
    echo "$XDG_RUNTIME_DIR is not a private folder of this user." >&2
    exit 1
  fi
  export XDG_RUNTIME_DIR
fi
