"""Writes the template of the messages that the page's HTML marks, for
xgettext's template of the rest: the text of each element marked data-tr,
its white space runs read as one space, and the aria-label of each element
marked data-tr-label, as the page's script looks them up
(point_list_web/page/page_language.js). A marked text is the element's
whole text: an element marked data-tr that holds another element is refused.

usage: page_messages.py PAGE.html NAME OUTPUT.pot
(NAME is how the template's references name the page)
"""

import html.parser
import re
import sys


class MarkedMessages(html.parser.HTMLParser):
    """Collects (message, line) for each marked text and label, in order."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.messages = []
        self.words = None  # the text of the marked element open, if any
        self.opened = None  # (tag, line) of that element

    def handle_starttag(self, tag, attrs):
        attributes = dict(attrs)
        line = self.getpos()[0]
        if self.words is not None:
            raise ValueError(f'line {line}: <{tag}> inside the marked <{self.opened[0]}> of line '
                             f'{self.opened[1]}, whose whole text is its message')
        if 'data-tr-label' in attributes:
            self.messages.append((attributes['aria-label'], line))
        if 'data-tr' in attributes:
            self.words = []
            self.opened = (tag, line)

    def handle_data(self, data):
        if self.words is not None:
            self.words.append(data)

    def handle_endtag(self, tag):
        if self.words is not None and tag == self.opened[0]:
            self.messages.append((re.sub(r'\s+', ' ', ''.join(self.words)).strip(), self.opened[1]))
            self.words = None


def po_string(text):
    return '"' + text.replace('\\', '\\\\').replace('"', '\\"') + '"'


def template(messages):
    """The template's text: each message once, with every place it is at;
    messages holds (message, place) pairs, a place being "FILE:LINE"."""
    places = {}
    for message, place in messages:
        places.setdefault(message, []).append(place)
    entries = ['msgid ""\nmsgstr ""\n"Content-Type: text/plain; charset=UTF-8\\n"\n']
    for message, at in places.items():
        entries.append(f'#: {" ".join(at)}\nmsgid {po_string(message)}\nmsgstr ""\n')
    return '\n'.join(entries)


def main():
    page, name, output = sys.argv[1:]
    parser = MarkedMessages()
    with open(page, encoding='utf-8') as text:
        try:
            parser.feed(text.read())
            parser.close()
        except ValueError as refused:
            sys.exit(f'{page}: {refused}')
    with open(output, 'w', encoding='utf-8', newline='\n') as written:
        written.write(template((message, f'{name}:{line}') for message, line in parser.messages))


if __name__ == '__main__':
    main()
