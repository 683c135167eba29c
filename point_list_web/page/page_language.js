'use strict';
// The page's language: English, as the page is written, or a language whose
// catalogue the build put in the page (PAGE_CATALOGUES, from po/), which
// maps each English message to its translation. The browser's languages
// choose it as the page opens, and the language control after that. The
// page's own texts are looked up here: those of index.html that it marks,
// data-tr for an element's text and data-tr-label for its aria-label, and
// those the scripts say through PageLanguage.text. Each script that shows
// a text of its own shows it again when the language changes (onChange).
const PageLanguage = (() => {
  const ENGLISH = 'en';
  let current = ENGLISH;
  const changeListeners = [];

  // Each marked element with its English text and label, as index.html
  // holds them, white space runs read as one space.
  const marked = [];

  function english(text) {
    return text.trim().replace(/\s+/g, ' ');
  }

  function spoken(language) {
    return language === ENGLISH || Object.hasOwn(PAGE_CATALOGUES, language);
  }

  // The first of the browser's languages that the page speaks, by its
  // primary tag ("ko-KR" is "ko"); English when it speaks none of them.
  function preferred(languages) {
    const known = languages.map((tag) => tag.toLowerCase().split('-')[0]).find(spoken);
    return known ?? ENGLISH;
  }

  function translation(message) {
    const catalogue = current === ENGLISH ? {} : PAGE_CATALOGUES[current];
    return Object.hasOwn(catalogue, message) && catalogue[message] !== '' ? catalogue[message] : message;
  }

  // The message in the page's language, each placeholder %N$s replaced by
  // the Nth argument and %% by a percent sign, as the core's messages are.
  function text(message, ...args) {
    return translation(message).replace(/%(?:%|(\d+)\$s)/g, (whole, number) =>
      (number === undefined ? '%' : String(args[Number(number) - 1] ?? whole)));
  }

  function showMarked() {
    for (const { element, words, label } of marked) {
      if (words !== null) {
        element.textContent = text(words);
      }
      if (label !== null) {
        element.setAttribute('aria-label', text(label));
      }
    }
  }

  // Speaks the language from now on, if the page speaks it: the document's
  // lang, the marked texts, the control, and each listener's texts.
  function use(language) {
    if (!spoken(language)) {
      return;
    }
    current = language;
    document.documentElement.lang = language;
    showMarked();
    document.getElementById('language').value = language;
    changeListeners.forEach((listener) => listener(language));
  }

  // Notes the marked texts, wires the control and speaks the browser's
  // language.
  function start() {
    for (const element of document.querySelectorAll('[data-tr], [data-tr-label]')) {
      marked.push({
        element,
        words: element.hasAttribute('data-tr') ? english(element.textContent) : null,
        label: element.hasAttribute('data-tr-label') ? element.getAttribute('aria-label') : null,
      });
    }
    const control = document.getElementById('language');
    control.addEventListener('change', () => use(control.value));
    use(preferred([...navigator.languages]));
  }

  return {
    start,
    use,
    text,
    // The language spoken now, "en" or a catalogue's.
    current: () => current,
    // The first language the page speaks besides English, or null.
    translated: () => Object.keys(PAGE_CATALOGUES)[0] ?? null,
    // The catalogue of the language spoken now, {} for English.
    catalogue: () => (current === ENGLISH ? {} : PAGE_CATALOGUES[current]),
    // Calls listener(language) each time the language changes.
    onChange: (listener) => changeListeners.push(listener),
  };
})();
