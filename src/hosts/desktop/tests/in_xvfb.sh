# Sourced by a test script: it runs itself again under a virtual display of its own (or says
# it is skipped where there is none), with a scratch folder $work removed when it ends.
command -v xvfb-run >/dev/null || { echo "SKIPPED: xvfb-run is not installed (apt-get install xvfb xauth)"; exit 77; }
if [ -z "${WORDSEARCH_IN_XVFB:-}" ]; then
  WORDSEARCH_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 800x1400x24" "$0" "$@"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
