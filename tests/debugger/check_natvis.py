"""Checks a natvis file against the header it describes: the file is
well-formed XML with an AutoVisualizer root, each Type it visualises is a
struct of the header, and every name in the Type's expressions (its display
strings, conditions and children) is a field of that struct.

usage: check_natvis.py NATVIS HEADER
"""

import re
import sys
import xml.etree.ElementTree as ElementTree

NAMESPACE = "{http://schemas.microsoft.com/vstudio/debugger/natvis/2010}"
# Elements whose text is one expression.
EXPRESSION_ELEMENTS = ("Size", "ValuePointer", "ValueNode", "Item", "ExpandedItem")


def header_structs(header_text):
    """{name: set of field names} for each "typedef struct NAME { ... } NAME;"."""
    structs = {}
    for match in re.finditer(r"typedef struct (\w+) \{(.*?)\} \1;", header_text, re.S):
        fields = re.findall(r"(\w+)\s*(?:\[[^\]]*\])?\s*;", match.group(2))
        structs[match.group(1)] = set(fields)
    return structs


def display_expressions(display_string):
    """The expressions in {braces}, less their format specifiers; {{ and }} are braces."""
    text = display_string.replace("{{", "").replace("}}", "")
    return [expression.split(",")[0] for expression in re.findall(r"\{([^{}]*)\}", text)]


def type_expressions(type_element):
    for element in type_element.iter():
        if "Condition" in element.attrib:
            yield element.attrib["Condition"]
        tag = element.tag[len(NAMESPACE):]
        if tag == "DisplayString":
            yield from display_expressions(element.text or "")
        elif tag in EXPRESSION_ELEMENTS:
            yield element.text or ""


def names_in(expression):
    """Identifiers, less the natvis variables such as $i."""
    return set(re.findall(r"(?<![\w$])[A-Za-z_]\w*", expression))


def problems(natvis_path, header_path):
    try:
        root = ElementTree.parse(natvis_path).getroot()
    except ElementTree.ParseError as error:
        return ["%s is not well-formed XML: %s" % (natvis_path, error)]
    if root.tag != NAMESPACE + "AutoVisualizer":
        return ["the root element is %s, not AutoVisualizer" % root.tag]
    with open(header_path, encoding="utf-8") as header:
        structs = header_structs(header.read())
    types = root.findall(NAMESPACE + "Type")
    if not types:
        return ["%s visualises no type" % natvis_path]
    found = []
    for type_element in types:
        name = type_element.get("Name")
        if name not in structs:
            found.append("Type %s is no struct of %s" % (name, header_path))
            continue
        for expression in type_expressions(type_element):
            for unknown in sorted(names_in(expression) - structs[name]):
                found.append("Type %s: %s in %r is no field of %s" %
                             (name, unknown, expression, name))
    return found


def main():
    found = problems(sys.argv[1], sys.argv[2])
    for problem in found:
        print("check_natvis: " + problem, file=sys.stderr)
    if not found:
        print("check_natvis: well-formed, and every name is a field of the header's structs")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
