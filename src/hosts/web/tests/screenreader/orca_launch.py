# Starts Debian's Orca for a test: its debug log as the transcript, its preferences in a
# folder of the test's own. Orca's own launcher looks for other Orca processes by name (and
# with --replace kills them); this one neither looks nor takes that name, so a test never
# touches a screen reader someone else runs.
#   orca_launch.py LOG PREFS
import sys

from orca import debug

debug.debugLevel = debug.LEVEL_INFO
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(sys.argv[1], 'w', buffering=1)

from orca import orca

manager = orca.getSettingsManager()
# Keys are echoed as spoken, so the transcript shows each press; the speech server may be
# missing, the log says what would have been said all the same.
manager.activate(sys.argv[2], {'enableKeyEcho': True, 'enableSpeech': True})
sys.exit(orca.main())
