"""Writes the template of the exercises' tasks, for xgettext's template of
the rest: the text of each task file, its white space runs read as one space,
as the page looks it up (point_list_web/page/compare_view.js), so that the
catalogue holds each task in the languages it speaks.

usage: exercise_tasks.py OUTPUT.pot TASK...
(each TASK named as the template's references name it)
"""

import re
import sys

from page_messages import template


def main():
    output, *tasks = sys.argv[1:]
    messages = []
    for task in tasks:
        with open(task, encoding='utf-8') as text:
            messages.append((re.sub(r'\s+', ' ', text.read()).strip(), f'{task}:1'))
    with open(output, 'w', encoding='utf-8', newline='\n') as written:
        written.write(template(messages))


if __name__ == '__main__':
    main()
