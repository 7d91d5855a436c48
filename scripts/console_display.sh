# Sourced by the scripts that start the console: where its window and its
# message boxes go. Without a display it runs offscreen, its questions are
# answered with Yes and its messages are written to $1/console-messages.log.
# Sets $messages and $closing for the script's closing words.
console_display() {
  messages="shown on the screen"
  closing="Close its window or press Exit; ./run.sh stop (a SIGTERM) asks the same question."
  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found (\$DISPLAY and \$WAYLAND_DISPLAY are empty): the console runs offscreen."
    messages="answered with Yes and written to $1/console-messages.log"
    closing="./run.sh stop (a SIGTERM) ends it: its close question is answered with Yes."
    export QT_QPA_PLATFORM=offscreen VISTREL_MESSAGE_ANSWER=6 VISTREL_MESSAGE_LOG=$1/console-messages.log
  elif [ -z "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    export QT_QPA_PLATFORM=xcb # through XWayland
  fi
}

# console_placed PLACE: says where the console's first run placed its window
# (seed_console_bounds), when it did.
console_placed() {
  [ -z "$1" ] || echo "First run: the console's window stands at ${1/ /, } (left, top): on the screen, beside the display window where it fits."
}
