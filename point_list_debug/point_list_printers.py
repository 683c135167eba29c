# How gdb and LLDB show the point list: a List as its count and cursor, in
# the explorer's words, with its occupied slots as children; a P, and a P*,
# as "(x,y)", a null P* as "null" (LLDB writes its own word for a null
# pointer before it asks a formatter).
#
# One file for both debuggers. gdb runs it whole from the program's
# .debug_gdb_scripts section, where it cannot import a file beside it, or
# loads it for every program from the Debian package's file in
# /etc/gdb/gdbinit.d; LLDB imports it with "command script import". The
# words come first and are the same for both; each debugger's part only
# reads values.
#
# A list that no operation could have left (a count outside 0 to 100, a
# cursor outside -1 to count - 1) shows as invalid, with no children: the
# printers never read a slot at or past the count, nor past the 100 slots,
# and a reference whose point cannot be read shows as <unreadable 0x...>
# instead of raising an error in the debugger.

LIST_CAPACITY = 100


def list_is_sound(count, cursor):
    return 0 <= count <= LIST_CAPACITY and -1 <= cursor < count


def list_summary(count, cursor):
    if not list_is_sound(count, cursor):
        return "invalid list: count %d, cursor %d (used before ListInit?)" % (count, cursor)
    if cursor == -1:
        return "count %d, cursor at -1 (before the first element)" % count
    return "count %d, cursor at slot %d" % (count, cursor)


def shown_slots(count, cursor):
    """The number of children: the occupied slots of a sound list, else none."""
    return count if list_is_sound(count, cursor) else 0


def slot_name(slot):
    return "[%d]" % slot


def unreadable_text(address):
    return "<unreadable 0x%x>" % address


def point_text(coordinates, address):
    """coordinates is (x, y), or None when the point at address cannot be read."""
    if coordinates is None:
        return unreadable_text(address)
    return "(%d,%d)" % coordinates


def reference_text(address, read_point):
    """read_point() reads the point a non-null reference refers to: (x, y), or None."""
    if address == 0:
        return "null"
    return point_text(read_point(), address)


try:
    import gdb
    import gdb.printing
except ImportError:  # in LLDB
    gdb = None
    # Only here: Debian puts lldb on every Python's path, gdb's included.
    import lldb


# gdb: printers registered for the program that carries this script, or,
# loaded from outside any program, for every program.


def _gdb_struct(value_type, tag, fields):
    """The struct type behind value_type when it is tag with exactly these fields."""
    struct = value_type.strip_typedefs().unqualified()
    if struct.code != gdb.TYPE_CODE_STRUCT or struct.tag != tag:
        return None
    return struct if tuple(field.name for field in struct.fields()) == fields else None


def _gdb_is_point(value_type):
    return _gdb_struct(value_type, "P", ("x", "y")) is not None


def _gdb_is_list(value_type):
    return _gdb_struct(value_type, "List", ("items", "count", "cursor")) is not None


def _gdb_is_reference(value_type):
    pointer = value_type.strip_typedefs()
    return pointer.code == gdb.TYPE_CODE_PTR and _gdb_is_point(pointer.target())


def _gdb_address(value):
    return 0 if value.address is None else int(value.address)


def _gdb_coordinates(point):
    try:
        return int(point["x"]), int(point["y"])
    except gdb.error:  # gdb.MemoryError among them
        return None


class _GdbPointPrinter:
    def __init__(self, point):
        self.point = point

    def to_string(self):
        return point_text(_gdb_coordinates(self.point), _gdb_address(self.point))


class _GdbReferencePrinter:
    def __init__(self, reference):
        self.reference = reference

    def to_string(self):
        try:
            address = int(self.reference)
        except gdb.error:
            return unreadable_text(_gdb_address(self.reference))
        return reference_text(address, lambda: _gdb_coordinates(self.reference.dereference()))


class _GdbListPrinter:
    def __init__(self, list_value):
        self.list_value = list_value
        try:
            self.count_and_cursor = int(list_value["count"]), int(list_value["cursor"])
        except gdb.error:
            self.count_and_cursor = None

    def to_string(self):
        if self.count_and_cursor is None:
            return unreadable_text(_gdb_address(self.list_value))
        return list_summary(*self.count_and_cursor)

    def children(self):
        if self.count_and_cursor is None:
            return
        items = self.list_value["items"]
        for slot in range(shown_slots(*self.count_and_cursor)):
            yield slot_name(slot), items[slot]


# Each one by the name that "disable pretty-printer" takes: the test of a
# value's type, and the printer for a value that passes it.
_GDB_PRINTERS = {
    "List": (_gdb_is_list, _GdbListPrinter),
    "P": (_gdb_is_point, _GdbPointPrinter),
    "P*": (_gdb_is_reference, _GdbReferencePrinter),
}

if gdb is not None:
    class _GdbPrinters(gdb.printing.PrettyPrinter):
        def __init__(self):
            super().__init__("point_list",
                             [gdb.printing.SubPrettyPrinter(name) for name in _GDB_PRINTERS])

        def __call__(self, value):
            if not self.enabled:
                return None
            for sub in self.subprinters:
                is_shown_by, printer = _GDB_PRINTERS[sub.name]
                if sub.enabled and is_shown_by(value.type):
                    return printer(value)
            return None

    gdb.printing.register_pretty_printer(gdb.current_objfile(), _GdbPrinters(), replace=True)


# LLDB: summaries and synthetic children, in the category "point_list".

def _lldb_int(value):
    """The value as an integer, or None when it cannot be read."""
    error = lldb.SBError()
    number = value.GetValueAsSigned(error)
    return None if not value.IsValid() or error.Fail() else number


def _lldb_coordinates(point):
    x = _lldb_int(point.GetChildMemberWithName("x"))
    y = _lldb_int(point.GetChildMemberWithName("y"))
    return None if x is None or y is None else (x, y)


def _lldb_count_and_cursor(list_value):
    raw = list_value.GetNonSyntheticValue()
    count = _lldb_int(raw.GetChildMemberWithName("count"))
    cursor = _lldb_int(raw.GetChildMemberWithName("cursor"))
    return None if count is None or cursor is None else (count, cursor)


def lldb_point_summary(point, _internal_dict):
    return point_text(_lldb_coordinates(point), point.GetLoadAddress())


def lldb_reference_summary(reference, _internal_dict):
    address = reference.GetValueAsUnsigned(0)
    return reference_text(address, lambda: _lldb_coordinates(reference.Dereference()))


def lldb_list_summary(list_value, _internal_dict):
    count_and_cursor = _lldb_count_and_cursor(list_value)
    if count_and_cursor is None:
        return unreadable_text(list_value.GetLoadAddress())
    return list_summary(*count_and_cursor)


class LldbListChildren:
    def __init__(self, list_value, _internal_dict):
        self.list_value = list_value
        self.shown = 0

    def update(self):
        count_and_cursor = _lldb_count_and_cursor(self.list_value)
        self.shown = 0 if count_and_cursor is None else shown_slots(*count_and_cursor)
        return False

    def num_children(self):
        return self.shown

    def has_children(self):
        return self.shown > 0

    def get_child_index(self, name):
        for slot in range(self.shown):
            if slot_name(slot) == name:
                return slot
        return -1

    def get_child_at_index(self, slot):
        if not 0 <= slot < self.shown:
            return None
        items = self.list_value.GetNonSyntheticValue().GetChildMemberWithName("items")
        return items.GetChildAtIndex(slot)


def __lldb_init_module(debugger, _internal_dict):
    # -e: the list's children below its summary; -v: a reference's summary
    # without its address.
    module = __name__
    for command in (
            f"type summary add -w point_list -e -F {module}.lldb_list_summary List",
            f"type synthetic add -w point_list -l {module}.LldbListChildren List",
            f"type summary add -w point_list -F {module}.lldb_point_summary P",
            f"type summary add -w point_list -v -F {module}.lldb_reference_summary 'P *'",
            "type category enable point_list"):
        debugger.HandleCommand(command)
