"""The window as a screen reader meets it over AT-SPI: after a conversion the
unit labels read as the units' names (their role in the description), a
result box is read-only in every way, the accessibility interface included,
and the input box is an editable text whose edits convert."""
import subprocess
import sys
import time

import pyatspi


def find_app():
    for _ in range(100):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "Velunor":
                return app
        time.sleep(0.1)
    sys.exit("the program did not appear on the accessibility bus")


def nodes(node):
    yield node
    for child in node:
        if child is not None:
            yield from nodes(child)


def named(app, name):
    for node in nodes(app):
        if node.name == name:
            return node
    sys.exit("nothing named %r" % name)


def described(app, description):
    for node in nodes(app):
        if node.description == description:
            return node
    sys.exit("nothing described as %r" % description)


def click(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    x, y = box.x + box.width // 2, box.y + box.height // 2
    subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], check=True)
    time.sleep(0.5)


failures = []


def check(what, got, expected):
    if got != expected:
        failures.append("%s: got %r, expected %r" % (what, got, expected))


app = find_app()
# The Volume Or Capacity page is showing: 1 Gallons(US) to Cubic Centimeters.
from_list = named(app, "From unit, Volume Or Capacity")
click([item for item in from_list if item.name == "Gallons(US)"][0])
result = named(app, "Result, Volume Or Capacity")
check("result", result.queryText().getText(0, -1), "3785.411784")

# 1. The unit labels read as the units, their role in the description.
from_label = described(app, "From unit of the result, Volume Or Capacity")
to_label = described(app, "To unit of the result, Volume Or Capacity")
check("From unit label", from_label.name, "Gallons(US)")
check("To unit label", to_label.name, "Cubic Centimeters")

# 2. The result box: read-only, not editable, and no way to change its text.
state = result.getState()
check("result read-only", state.contains(pyatspi.STATE_READ_ONLY), True)
check("result editable", state.contains(pyatspi.STATE_EDITABLE), False)
try:
    result.queryEditableText().setTextContents("typed by a screen reader")
except NotImplementedError:
    pass
time.sleep(0.3)
check("result after an edit attempt", result.queryText().getText(0, -1), "3785.411784")

# 3. The input box: an editable text a screen reader reads and edits, the
#    window converting what it puts there as if it were typed.
value = named(app, "Value, Volume Or Capacity")
state = value.getState()
check("input editable", state.contains(pyatspi.STATE_EDITABLE), True)
check("input read-only", state.contains(pyatspi.STATE_READ_ONLY), False)
check("input text", value.queryText().getText(0, -1), "1")
value.queryEditableText().setTextContents("2")
time.sleep(0.3)
check("input after setTextContents", value.queryText().getText(0, -1), "2")
check("result after setTextContents", result.queryText().getText(0, -1), "7570.823568")
value.queryEditableText().insertText(1, "e3", 2)
time.sleep(0.3)
check("input after insertText", value.queryText().getText(0, -1), "2e3")
check("result after insertText", result.queryText().getText(0, -1), "7570823.568")
check("input caret", value.queryText().caretOffset, 3)

for failure in failures:
    print("FAIL", failure)
print("ok" if not failures else "%d failures" % len(failures))
sys.exit(1 if failures else 0)
