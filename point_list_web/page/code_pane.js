'use strict';
// Shows the source of the step on show beside the picture: the file its call
// was made from, numbered line by line, with the line of the call marked and
// scrolled into view; without the file, where the call was made and how to
// see it. A step made by no line of source, as the explorer's own commands
// make them, hides the pane.
const CodePane = (() => {
  // elements: view (the pane), layout (what shows it beside the picture),
  // site, note and code (the list of lines).
  function create(elements) {
    return { elements, file: null, marked: null };
  }

  // "list.c:13, in main", file the site's file as the page shows it, and the
  // thread that made the call when the trace names it: "list.c:13, in
  // worker, thread 2".
  function siteText(site, file, thread) {
    if (thread > 0) {
      return site.function ? PageLanguage.text('%1$s:%2$s, in %3$s, thread %4$s', file, site.line, site.function, thread)
        : PageLanguage.text('%1$s:%2$s, thread %3$s', file, site.line, thread);
    }
    return site.function ? PageLanguage.text('%1$s:%2$s, in %3$s', file, site.line, site.function)
      : `${file}:${site.line}`;
  }

  function baseName(path) {
    return path.split(/[\\/]/).at(-1);
  }

  function lineItem(text, index) {
    const item = document.createElement('li');
    item.dataset.line = String(index + 1);
    const number = document.createElement('span');
    number.className = 'line-number';
    number.textContent = String(index + 1);
    const code = document.createElement('code');
    code.className = 'line-text';
    code.textContent = text;
    item.append(number, code);
    return item;
  }

  function showFile(pane, file) {
    if (file !== pane.file) {
      pane.file = file;
      pane.marked = null;
      pane.elements.code.replaceChildren(...(file === null ? [] : file.lines.map(lineItem)));
    }
  }

  // Marks the line, or none, and scrolls the pane alone so that the line
  // stands in its middle.
  function mark(pane, item) {
    if (pane.marked !== null) {
      pane.marked.classList.remove('current');
      pane.marked.removeAttribute('aria-current');
    }
    pane.marked = item;
    if (item === null) {
      return;
    }
    item.classList.add('current');
    item.setAttribute('aria-current', 'true');
    const { code } = pane.elements;
    code.scrollTop = item.offsetTop - (code.clientHeight - item.offsetHeight) / 2;
  }

  function note(pane, text) {
    pane.elements.note.textContent = text;
    pane.elements.note.hidden = text === '';
  }

  // Shows where the step's call was made; sources finds the file it names.
  function show(pane, step, sources) {
    const { view, layout, site } = pane.elements;
    const hasSite = step.site.line > 0;
    view.hidden = !hasSite;
    layout.classList.toggle('with-code', hasSite);
    if (!hasSite) {
      mark(pane, null);
      return;
    }
    site.textContent = siteText(step.site, SourceFiles.shownName(sources, step.site.file), step.thread);
    const file = SourceFiles.lookup(sources, step.site.file);
    showFile(pane, file);
    if (file === null) {
      note(pane, PageLanguage.text('Open %1$s together with the trace, or drop both on the page, to see the line of this call.',
        SourceFiles.shownName(sources, baseName(step.site.file))));
    } else if (step.site.line > file.lines.length) {
      note(pane, PageLanguage.text('%1$s has no line %2$s: it is not the source the program was built from.',
        SourceFiles.shownName(sources, file.path), step.site.line));
    } else if (file.newer) {
      note(pane, PageLanguage.text('%1$s was changed after the trace was made: its lines may not be those that the program ran.',
        SourceFiles.shownName(sources, file.path)));
    } else {
      note(pane, '');
    }
    mark(pane, file === null ? null : pane.elements.code.children[step.site.line - 1] ?? null);
  }

  return { create, show };
})();
