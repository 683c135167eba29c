"""Holds the debuggers' views of a list to the trace format's rule of a
valid list: for a table of counts and cursors, gdb's and LLDB's printers
(their Python functions) and the natvis file's conditions must call a list
invalid exactly when RULE_PROGRAM, which is the format's header compiled,
does. A view that calls a valid list invalid hides its elements; one that
calls an invalid list valid reads slots that hold no reference.

usage: check_list_rule.py RULE_PROGRAM PRINTERS NATVIS
"""

import re
import runpy
import subprocess
import sys
import types
import xml.etree.ElementTree as ElementTree

NAMESPACE = "{http://schemas.microsoft.com/vstudio/debugger/natvis/2010}"
INT32_MIN, INT32_MAX = -2**31, 2**31 - 1


def cases():
    """(count, cursor) around every edge of the rule, and the extremes."""
    counts = [INT32_MIN, -2, -1, 0, 1, 2, 50, 99, 100, 101, INT32_MAX]
    found = set()
    for count in counts:
        near = [count - 2, count - 1, count, count + 1]
        for cursor in [INT32_MIN, -3, -2, -1, 0, 1, 99, 100, INT32_MAX] + near:
            if INT32_MIN <= cursor <= INT32_MAX:
                found.add((count, cursor))
    return sorted(found)


def rule_answers(program, table):
    """{(count, cursor): valid} as the compiled rule gives it."""
    text = "".join("%d %d\n" % case for case in table)
    run = subprocess.run([program], input=text, capture_output=True, text=True, check=True)
    answers = run.stdout.split()
    if len(answers) != len(table) or set(answers) - {"0", "1"}:
        raise SystemExit("check_list_rule: %s answered %r" % (program, run.stdout[:200]))
    return {case: answer == "1" for case, answer in zip(table, answers)}


def load_printers(path):
    """The printers' module, as LLDB imports it; lldb itself is not needed
    outside a debugger, so a bare module stands in for it."""
    sys.modules.setdefault("lldb", types.ModuleType("lldb"))
    return types.SimpleNamespace(**runpy.run_path(path, run_name="point_list_printers"))


def natvis_condition(expression):
    """A natvis condition on count and cursor as a Python function. Only
    names, integers, comparisons, && and || are expected in it, and nothing
    else is let through to eval."""
    if (not re.fullmatch(r"[\w\s()<>=!&|-]*", expression)
            or re.search(r"(?<!&)&(?!&)|(?<!\|)\|(?!\|)", expression)):
        raise SystemExit("check_list_rule: cannot read the natvis condition %r" % expression)
    code = compile(expression.replace("&&", " and ").replace("||", " or "), "natvis", "eval")
    return lambda count, cursor: bool(
        eval(code, {"__builtins__": {}}, {"count": count, "cursor": cursor}))


def natvis_conditions(path):
    """The List type's conditions: that of its "invalid list" display string,
    and that of its children."""
    root = ElementTree.parse(path).getroot()
    for type_element in root.findall(NAMESPACE + "Type"):
        if type_element.get("Name") != "List":
            continue
        invalid = [element.get("Condition")
                   for element in type_element.iter(NAMESPACE + "DisplayString")
                   if (element.text or "").startswith("invalid list")]
        children = [element.get("Condition")
                    for element in type_element.iter(NAMESPACE + "IndexListItems")]
        if len(invalid) == 1 and len(children) == 1 and None not in invalid + children:
            return natvis_condition(invalid[0]), natvis_condition(children[0])
    raise SystemExit("check_list_rule: %s has no List with one invalid display and children"
                     % path)


def disagreements(printers, natvis, count, cursor, valid):
    """What each view shows for the list, against what the rule makes it show."""
    shows_invalid, shows_children = natvis
    views = [
        ("list_is_sound", printers.list_is_sound(count, cursor), valid),
        ("list_summary says invalid",
         printers.list_summary(count, cursor).startswith("invalid list"), not valid),
        ("shown_slots", printers.shown_slots(count, cursor), count if valid else 0),
        ("the natvis's invalid display", shows_invalid(count, cursor), not valid),
        ("the natvis's children", shows_children(count, cursor), valid),
    ]
    return [(name, got, want) for name, got, want in views if got != want]


def main():
    program, printers_path, natvis_path = sys.argv[1:4]
    table = cases()
    valid = rule_answers(program, table)
    printers = load_printers(printers_path)
    natvis = natvis_conditions(natvis_path)
    failed = False
    for count, cursor in table:
        for name, got, want in disagreements(printers, natvis, count, cursor,
                                             valid[(count, cursor)]):
            print("check_list_rule: count %d, cursor %d (%s by the format's rule): %s gives %r, "
                  "not %r" % (count, cursor, "valid" if valid[(count, cursor)] else "invalid",
                              name, got, want), file=sys.stderr)
            failed = True
    if failed:
        return 1
    print("check_list_rule: %d cases, %d of them valid, alike in the printers and the natvis"
          % (len(table), sum(valid.values())))
    return 0


if __name__ == "__main__":
    sys.exit(main())
