"""Holds the explorer's command reference where it is written by hand against
the one that the explorer writes itself, so that their words cannot drift.
The COMMANDS of the manual page and the command table of the explorer's
guide must list the commands of `--help`, in its order, each with its names
as `--help` writes them and its description: in the manual page capitalised
and ended by a period, in the table's first two columns as it is, code marks
aside; and the fuzzer's dictionary must hold every name of every command.

usage: command_reference.py EXPLORER MAN_PAGE GUIDE DICTIONARY
"""

import re
import subprocess
import sys


def help_commands(explorer):
    """(names, description) of each command, from the explorer's --help."""
    text = subprocess.run([explorer, "--help"], check=True, capture_output=True,
                          text=True).stdout
    lines = text.split("\n")
    start = lines.index("Commands:") + 1
    end = lines.index("", start)
    return [tuple(re.fullmatch(r"(\S.*?)  +(\S.*)", line).groups())
            for line in lines[start:end]]


def roff_text(line):
    """What a line of the manual page shows: a font macro's arguments
    (quoted ones keep their blanks) joined by blanks for .B and .I, side by
    side for the alternating ones such as .BR; text as it is."""
    match = re.fullmatch(r"\.([BIR]{1,2})(?: (.*))?", line)
    if match is None:
        words, separator = [line], ""
    else:
        words = [quoted or bare for quoted, bare
                 in re.findall(r'"([^"]*)"|(\S+)', match.group(2) or "")]
        separator = " " if len(match.group(1)) == 1 else ""
    return separator.join(words).replace(r"\-", "-").replace(r"\(aq", "'")


def man_commands(path):
    """(names, description) of each entry of the manual page's COMMANDS:
    a .TP, a line of names, and the description's lines, up to the first
    paragraph that follows the entries."""
    with open(path, encoding="utf-8") as page:
        lines = page.read().split("\n")
    start = lines.index(".SH COMMANDS") + 1
    commands = []
    for line in lines[start:]:
        if line.startswith((".SH", ".PP")):
            break
        if line == ".TP":
            commands.append([])
        elif commands:
            commands[-1].append(roff_text(line))
    return [(entry[0] if entry else "", " ".join(entry[1:])) for entry in commands]


def guide_commands(path):
    """(names, description) of each row of the guide's command table, the
    table whose header starts with the columns Command and Does."""
    with open(path, encoding="utf-8") as guide:
        lines = guide.read().split("\n")
    start = next(i for i, line in enumerate(lines) if line.startswith("| Command | Does |"))
    commands = []
    for line in lines[start + 2:]:
        if not line.startswith("|"):
            break
        cells = [cell.strip().replace("`", "") for cell in line.split("|")[1:-1]]
        commands.append((cells[0], cells[1]))
    return commands


def dictionary_words(path):
    """The words of a libFuzzer dictionary, one quoted on each line that is
    not a comment."""
    with open(path, encoding="utf-8") as dictionary:
        return {line.strip()[1:-1] for line in dictionary
                if line.strip().startswith('"')}


def missing_names(path, commands):
    """A line for each name of a command that the dictionary lacks: the
    names --help writes before a command's arguments, the long one first."""
    words = dictionary_words(path)
    names = [name for names, _ in commands
             for name in re.split(r", | ", names) if re.fullmatch(r"[a-z]+", name)]
    return [f"{path}: no word for the command {name}" for name in names
            if name not in words]


def differences(where, expected, found):
    """A line for each entry of found that differs from expected."""
    lines = []
    for i in range(max(len(expected), len(found))):
        want = expected[i] if i < len(expected) else "nothing"
        got = found[i] if i < len(found) else "nothing"
        if want != got:
            lines.append(f"{where}: command {i + 1}: expected {want}, found {got}")
    return lines


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__.split("\n\n")[-1].strip())
    explorer, man_page, guide, dictionary = sys.argv[1:]
    commands = help_commands(explorer)
    in_man_page = [(names, does[0].upper() + does[1:] + ".") for names, does in commands]
    problems = (differences(man_page, in_man_page, man_commands(man_page)) +
                differences(guide, commands, guide_commands(guide)) +
                missing_names(dictionary, commands))
    for problem in problems:
        print(problem, file=sys.stderr)
    if problems:
        sys.exit(1)
    print(f"the manual page, the guide and the fuzzer's dictionary hold the "
          f"{len(commands)} commands of --help")


if __name__ == "__main__":
    main()
