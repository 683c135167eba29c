'use strict';
// Draws the list as a step reported it: the place before the first element
// and one slot per element, with its number and point, the cursor as an
// arrow, and what the step changed. The drawing has a text alternative. A
// list that is not valid has no slot drawn; a step of a point operation
// shows its points instead of a list, and a replayed step that made no call
// shows neither; a replayed program's list is named as its call named it,
// and numbered once the program has used more than one.
const ListPicture = (() => {
  const SLIDE_MILLISECONDS = 400;
  // Points longer than this, "(100,101)", get wider slots, two lines each.
  const WIDE_POINT = 9;
  const UNREADABLE = 'unreadable';

  // A point's text: null for a null reference, the label in the page's
  // language for one whose point the traced program's tracer could not read,
  // and (x,y) for any other.
  function pointText(point) {
    if (point === null) {
      return 'null';
    }
    if (point === UNREADABLE) {
      return PageLanguage.text('unreadable');
    }
    return `(${point[0]},${point[1]})`;
  }

  function cursorPlace(cursor) {
    return cursor < 0 ? PageLanguage.text('-1, before the first element') : PageLanguage.text('slot %1$s', cursor);
  }

  // What the drawing shows, in words, for its text alternative.
  function describe(step) {
    if (!step.valid) {
      return PageLanguage.text('Not a valid list: count %1$s, cursor %2$s, so no slot is drawn.', step.count, step.cursor);
    }
    const elements = step.points.map((point, slot) => PageLanguage.text('slot %1$s %2$s', slot, pointText(point))).join(', ');
    const cursor = cursorPlace(step.cursor);
    if (step.count === 0) {
      return PageLanguage.text('The list is empty. The cursor is at %1$s.', cursor);
    }
    return step.count === 1 ? PageLanguage.text('The list holds 1 element: %1$s. The cursor is at %2$s.', elements, cursor)
      : PageLanguage.text('The list holds %1$s elements: %2$s. The cursor is at %3$s.', step.count, elements, cursor);
  }

  // The marks of one place, by their class names, a point that could not be
  // read among them; slot -1 is the place before the first element.
  function marksOf(step, slot) {
    return {
      'cursor': step.cursor === slot,
      'cursor-was': step.cursorBefore === slot && step.cursor !== slot,
      'appended': slot >= 0 && step.appendedFrom >= 0 && slot >= step.appendedFrom,
      'moved': slot >= 0 && step.movedFrom >= 0 && slot >= step.movedFrom,
      [UNREADABLE]: slot >= 0 && step.points[slot] === UNREADABLE,
    };
  }

  // The text with a line break allowed after its comma, so that a wide
  // point wraps between its coordinates first.
  function breakAfterComma(text) {
    const comma = text.indexOf(',') + 1;
    return comma > 0 ? [text.slice(0, comma), document.createElement('wbr'), text.slice(comma)] : [text];
  }

  function makePlace() {
    const place = document.createElement('li');
    for (const part of ['arrow', 'slot-number', 'slot-point']) {
      const span = document.createElement('span');
      span.className = part;
      place.append(span);
    }
    return place;
  }

  // Shows slot, its point's text and its marks in place, changing only what
  // differs from what it showed, so that stepping through a long list
  // redraws little.
  function showPlace(place, slot, text, marks) {
    let className = slot < 0 ? 'place start' : 'place slot';
    for (const [name, on] of Object.entries(marks)) {
      className += on ? ` ${name}` : '';
    }
    if (place.className !== className) {
      place.className = className;
    }
    const [arrow, number, point] = place.children;
    const arrowText = marks.cursor ? '\u25BC' : marks['cursor-was'] ? '\u25BD' : '';
    if (arrow.textContent !== arrowText) {
      arrow.textContent = arrowText;
    }
    if (place.dataset.slot !== String(slot)) {
      place.dataset.slot = String(slot);
      number.textContent = String(slot);
    }
    if (point.textContent !== text) {
      point.replaceChildren(...breakAfterComma(text));
    }
  }

  // Shows the places, start first when shown, reusing those drawn before,
  // with no slide of an earlier step still under way.
  function showPlaces(places, step) {
    places.getAnimations({ subtree: true }).forEach((animation) => animation.cancel());
    const texts = (step.valid ? [PageLanguage.text('start')] : []).concat(step.points.map(pointText));
    const first = step.valid ? -1 : 0;
    while (places.children.length > texts.length) {
      places.lastElementChild.remove();
    }
    while (places.children.length < texts.length) {
      places.append(makePlace());
    }
    texts.forEach((text, index) => showPlace(places.children[index], index + first, text, marksOf(step, index + first)));
  }

  function positionsBySlot(places) {
    const positions = new Map();
    for (const place of places.querySelectorAll('.slot')) {
      positions.set(Number(place.dataset.slot), place.getBoundingClientRect());
    }
    return positions;
  }

  function motionAllowed() {
    return !window.matchMedia('(prefers-reduced-motion: reduce)').matches;
  }

  // Slides each element that moved down one slot from where it stood before.
  function slideMoved(places, before) {
    for (const place of places.querySelectorAll('.slot.moved')) {
      const from = before.get(Number(place.dataset.slot) + 1);
      if (from === undefined) {
        continue;
      }
      const to = place.getBoundingClientRect();
      place.animate(
        [{ transform: `translate(${from.left - to.left}px, ${from.top - to.top}px)` }, { transform: 'none' }],
        { duration: SLIDE_MILLISECONDS, easing: 'ease-out' });
    }
  }

  function showList(elements, shown) {
    for (const part of ['status', 'region', 'legend']) {
      elements[part].hidden = !shown;
    }
    elements.operands.hidden = shown;
  }

  // A step with no list to draw: a point operation's, with its points, or
  // a replayed step that made no call.
  function drawOperands(elements, step) {
    showList(elements, false);
    elements.listName.hidden = true;
    elements.operands.textContent = step.pointsText === '' ? PageLanguage.text('This step made no call of the library.')
      : PageLanguage.text('This call works on points, not on a list: %1$s.', step.pointsText);
  }

  // The list as the program named it at this step ("to"), and its number
  // ("list 2") once the program has used several.
  function showName(element, step) {
    element.hidden = step.list === 0 && step.listName === '';
    if (step.listName === '') {
      element.textContent = element.hidden ? '' : PageLanguage.text('List %1$s', step.list);
      return;
    }
    const name = document.createElement('code');
    name.textContent = step.listName;
    element.replaceChildren(name, ...(step.list === 0 ? [] : [PageLanguage.text(' (list %1$s)', step.list)]));
  }

  // Scrolls the picture's region alone so that the cursor's place is in
  // view, or the first place when the cursor is before the first element.
  function showCursor(region, places) {
    const place = places.querySelector('.place.cursor') ?? places.firstElementChild;
    if (place === null) {
      region.scrollTop = 0;
      return;
    }
    const top = place.offsetTop - places.offsetTop;
    if (top < region.scrollTop || top + place.offsetHeight > region.scrollTop + region.clientHeight) {
      region.scrollTop = top - (region.clientHeight - place.offsetHeight) / 2;
    }
  }

  // Draws the step into elements.places, inside elements.picture; slide says
  // whether the picture shows the list just before the step, so that the
  // elements it moved down may slide from their old slots.
  function draw(elements, step, slide) {
    if (step.pointsText !== '' || (step.number > 0 && step.calls.length === 0)) {
      drawOperands(elements, step);
      return;
    }
    const shownBefore = !elements.region.hidden;
    showList(elements, true);
    showName(elements.listName, step);
    const before = slide && shownBefore && step.movedFrom >= 0 && motionAllowed() ? positionsBySlot(elements.places) : null;
    showPlaces(elements.places, step);
    elements.places.classList.toggle('wide', step.points.some((point) =>
      point !== UNREADABLE && pointText(point).length > WIDE_POINT));
    elements.unreadableKey.hidden = !step.points.includes(UNREADABLE);
    elements.picture.setAttribute('aria-label', describe(step));
    elements.count.textContent = PageLanguage.text('count %1$s', step.count);
    elements.cursor.textContent = step.valid ? PageLanguage.text('cursor at %1$s', cursorPlace(step.cursor))
      : PageLanguage.text('cursor %1$s: not a valid list, so no slot is drawn', step.cursor);
    showCursor(elements.region, elements.places);
    if (before !== null) {
      slideMoved(elements.places, before);
    }
  }

  return { draw };
})();
