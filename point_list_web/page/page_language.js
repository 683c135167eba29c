'use strict';
// The page's language: English, as the page is written, or one whose
// catalogue the build put in PAGE_CATALOGUES (po/), English message to
// translation. The browser's languages choose it, then the language control.
// The page's own texts are looked up here: index.html's marked ones (data-tr
// for the text, data-tr-label for the aria-label) and the scripts' (text).
const PageLanguage = (() => {
  const ENGLISH = 'en';
  let current = ENGLISH;
  const listeners = [];
  const marked = []; // { element, words, label }, as index.html holds them

  const spoken = (language) => language === ENGLISH || Object.hasOwn(PAGE_CATALOGUES, language);
  const catalogue = () => (current === ENGLISH ? {} : PAGE_CATALOGUES[current]);

  // The message in the page's language, each %N$s the Nth argument and %%
  // a percent sign, as in the core's messages.
  function text(message, ...args) {
    const translated = (Object.hasOwn(catalogue(), message) && catalogue()[message]) || message;
    return translated.replace(/%(?:%|(\d+)\$s)/g, (whole, number) =>
      (number === undefined ? '%' : String(args[number - 1] ?? whole)));
  }

  // Speaks the language, if the page speaks it: <html lang>, the marked
  // texts, the control, then each listener's texts.
  function use(language) {
    if (!spoken(language)) {
      return;
    }
    current = language;
    document.documentElement.lang = language;
    for (const { element, words, label } of marked) {
      if (words !== null) {
        element.textContent = text(words);
      }
      if (label !== null) {
        element.setAttribute('aria-label', text(label));
      }
    }
    document.getElementById('language').value = language;
    listeners.forEach((listener) => listener(language));
  }

  // Notes the marked texts, their white space runs as one space, and speaks
  // the first of the browser's languages the page speaks ("ko-KR": "ko").
  function start() {
    for (const element of document.querySelectorAll('[data-tr], [data-tr-label]')) {
      marked.push({
        element,
        words: element.hasAttribute('data-tr') ? element.textContent.trim().replace(/\s+/g, ' ') : null,
        label: element.hasAttribute('data-tr-label') ? element.getAttribute('aria-label') : null,
      });
    }
    const control = document.getElementById('language');
    control.addEventListener('change', () => use(control.value));
    use(navigator.languages.map((tag) => tag.toLowerCase().split('-')[0]).find(spoken) ?? ENGLISH);
  }

  return {
    start, use, text, catalogue,
    current: () => current,
    // The first language besides English, or null.
    translated: () => Object.keys(PAGE_CATALOGUES)[0] ?? null,
    // Calls listener(language) after each change of language.
    onChange: (listener) => listeners.push(listener),
  };
})();
