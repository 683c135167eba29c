'use strict';
// The page in Korean: chosen by the browser's languages or by the language
// control, its own texts in Korean and <html lang> following; the guided
// demo and a replay in Korean, the library's bytes as in English; a switch
// of language keeping the step on show and showing it again in the other
// language, and back in English exactly as before; a slot whose point could
// not be read and the line for the calls a long step leaves out in Korean;
// axe-core clean and nothing cut off at 1400 by 1000.
const { describe, it } = require('node:test');
const assert = require('node:assert/strict');
const { pageSuite, openPage } = require('./support/browser');
const { runCommand } = require('./support/page_controls');
const { inRepository, chooseFiles } = require('./support/replay_page');
const { expectedReport } = require('./support/expected_report');
const { readQuestion } = require('./support/prediction_page');

const AXE = require.resolve('axe-core/axe.min.js');
const VIEWPORT = { width: 1400, height: 1000 };
const KOREAN_BROWSER = { locale: 'ko-KR', viewport: VIEWPORT };
const MOVE_POINTS = [inRepository('tests/expected_traces/move_points.trace'), inRepository('examples/move_points.cpp')];

// Texts of the page as it opens in Korean: each element's text, or its
// aria-label where the selector names the attribute.
const FRESH_KOREAN = {
  'title': '점 목록 탐색기',
  'h1': '점 목록 탐색기',
  'label[for="language"]': '언어',
  'header > p': '점 참조를 최대 100개까지 담고 커서가 있는 목록입니다. 이 프로젝트의 C++ 라이브러리와 탐색기를 WebAssembly로 ' +
    '컴파일해 실행하며, 여기에 그려지는 것은 모두 그 둘이 알려 준 그대로입니다.',
  '#list-heading': '목록',
  '#picture-region@aria-label': '목록의 슬롯',
  '#legend': '▼ 커서 ▽ 커서가 있던 곳 추가됨 한 칸 앞으로 옮겨짐 점을 읽을 수 없음',
  '#step-heading': '단계',
  '#step-title': '아직 명령이 없습니다.',
  '.player@aria-label': '명령을 한 단계씩 보기',
  '#step-first': '처음',
  '#step-play': '재생',
  '#speed': '느리게 보통 빠르게 가장 빠르게',
  'label[for="timeline"]': '타임라인',
  '#calls-heading': '라이브러리 호출',
  '#explore-heading': '탐색',
  '.commands@aria-label': '목록 명령',
  'button[data-line="init"]': '초기화 ListInit',
  'button[data-line="remove"]': '제거 LRemove',
  'button[data-line="back"]': '되돌리기',
  '#insert-form button': '삽입 LInSert',
  'label[for="fill-n"]': 'N, 0부터 1000까지',
  '#demo-heading': '안내하는 데모',
  'label[for="demo-x"]': '목표 X, 1부터 7까지',
  '#demo-draw': '목표를 뽑아 실행',
  '#trace-heading': '내 프로그램 다시 보기',
  '#trace-progress@aria-label': '트레이스 읽는 중',
  '#count': '요소 0개',
  '#cursor': '커서 위치 -1, 첫 요소 앞',
  '#picture@aria-label': '목록이 비어 있습니다. 커서 위치는 -1, 첫 요소 앞입니다.',
};

function readTexts(page, selectors) {
  return page.evaluate((wanted) => Object.fromEntries(wanted.map((selector) => {
    const [css, attribute] = selector.split('@');
    const element = document.querySelector(css);
    const text = attribute ? element.getAttribute(attribute) : element.textContent;
    return [selector, text.trim().replace(/\s+/g, ' ')];
  })), selectors);
}

// What a learner reads of the step on show, and where the page is.
function readStepShown(page) {
  return page.evaluate(() => {
    const text = (id) => document.getElementById(id).textContent;
    return {
      lang: document.documentElement.lang,
      language: document.getElementById('language').value,
      step: document.getElementById('timeline').value,
      title: text('step-title'), sentence: text('sentence'), calls: text('calls'), status: text('status'),
      notes: text('notes'), site: text('code-site'), output: text('output'),
      picture: document.getElementById('picture').getAttribute('aria-label'),
      timeline: document.getElementById('timeline').getAttribute('aria-valuetext'),
    };
  });
}

// The step on show while its question waits, the question and the hint of
// its keys.
async function readAsking(page) {
  return {
    ...await readStepShown(page),
    question: await readQuestion(page),
    keys: await page.textContent('#prediction-keys'),
    predict: (await page.textContent('label.predict-mode')).trim(),
  };
}

function toStep(page, number) {
  return page.$eval('#timeline', (timeline, value) => {
    timeline.value = String(value);
    timeline.dispatchEvent(new Event('input', { bubbles: true }));
  }, number);
}

async function violations(page) {
  await page.addScriptTag({ path: AXE });
  const results = await page.evaluate(() => window.axe.run(document));
  return results.violations.map((violation) =>
    `${violation.id}: ${violation.nodes.map((node) => node.target.join(' ')).join(', ')}`);
}

// Each control, heading, label and step part that is not wholly in the
// viewport with the page scrolled to its top, or whose text overflows its
// own box; and whether the page scrolls sideways.
function cutOff(page) {
  return page.evaluate(() => {
    window.scrollTo(0, 0);
    const out = [];
    const describe = (element) => `${element.tagName.toLowerCase()}#${element.id} "${element.textContent.trim()}"`;
    for (const element of document.querySelectorAll('#step-first, #step-previous, #step-play, #step-next, ' +
      '#step-last, #timeline, #sentence, #language')) {
      const box = element.getBoundingClientRect();
      if (box.height === 0 || box.top < 0 || box.left < 0 || box.bottom > window.innerHeight ||
        box.right > window.innerWidth) {
        out.push(`${describe(element)} out of view`);
      }
    }
    for (const element of document.querySelectorAll('button, select, label, h1, h2, h3, .key, #step-title')) {
      if (element.getClientRects().length > 0 &&
        (element.scrollWidth > element.clientWidth + 1 || element.scrollHeight > element.clientHeight + 1)) {
        out.push(`${describe(element)} overflows its box`);
      }
    }
    if (document.documentElement.scrollWidth > window.innerWidth) {
      out.push('the page scrolls sideways');
    }
    return out;
  });
}

async function chooseLanguage(page, language) {
  await page.selectOption('#language', language);
  await page.waitForFunction((wanted) => document.documentElement.lang === wanted, language);
}

describe('the page in Korean', () => {
  // Served, as axe-core reads the style sheets, which a file:// page may not.
  const suite = pageSuite({ server: true });

  it('opens in Korean for a browser that prefers Korean, every text of its own in Korean', async () => {
    const { page, problems } = await openPage(suite.browser, { context: KOREAN_BROWSER });
    assert.equal(await page.getAttribute('html', 'lang'), 'ko');
    assert.equal(await page.inputValue('#language'), 'ko');
    assert.deepEqual(await readTexts(page, Object.keys(FRESH_KOREAN)), FRESH_KOREAN);
    assert.deepEqual(problems, []);
  });

  it('opens in English for a browser that prefers a language it does not speak, then English', async () => {
    const { page, problems } = await openPage(suite.browser, { context: { locale: 'fr-FR' } });
    assert.equal(await page.getAttribute('html', 'lang'), 'en');
    assert.equal(await page.inputValue('#language'), 'en');
    assert.equal(await page.textContent('#step-play'), 'Play');
    assert.deepEqual(problems, []);
  });

  it('speaks Korean once the control chooses it, and English again exactly as it opened', async () => {
    const { page, problems } = await openPage(suite.browser);
    const english = await readTexts(page, Object.keys(FRESH_KOREAN));
    await chooseLanguage(page, 'ko');
    assert.deepEqual(await readTexts(page, Object.keys(FRESH_KOREAN)), FRESH_KOREAN);
    await chooseLanguage(page, 'en');
    assert.deepEqual(await readTexts(page, Object.keys(FRESH_KOREAN)), english);
    assert.equal(english['#step-play'], 'Play');
    assert.deepEqual(problems, []);
  });

  it('plays the guided demo in Korean, the library\'s report as in English', async () => {
    const { page, problems } = await openPage(suite.browser, { context: KOREAN_BROWSER });
    await runCommand(page, 'demo 3 4');
    let shown = await readStepShown(page);
    assert.equal(shown.title, '60단계 중 1단계: demo 3 4');
    assert.equal(shown.timeline, '60단계 중 1단계');
    assert.equal(await page.textContent('#step-play'), '재생');
    await page.click('#step-last');
    shown = await readStepShown(page);
    assert.equal(shown.title, '60단계 중 60단계: demo 3 4');
    assert.equal(shown.status, '요소 4개, 커서 위치 슬롯 3');
    assert.equal(shown.picture, '목록에 요소가 4개 있습니다: 슬롯 0 (1,2), 슬롯 1 (2,3), 슬롯 2 (4,5), ' +
      '슬롯 3 (5,6). 커서 위치는 슬롯 3입니다.');
    assert.equal(shown.output.replace(/\d+단계\n/g, ''), expectedReport(3, 4));
    assert.match(shown.output, /^3단계\nsrand\(\) 3 4\n4단계\n/);
    assert.deepEqual(problems, []);
  });

  it('replays a trace in Korean, its calls and output as in English', async () => {
    const read = async (context) => {
      const { page, problems } = await openPage(suite.browser, { context });
      await chooseFiles(page, MOVE_POINTS);
      await page.click('#step-last');
      const shown = await readStepShown(page);
      assert.deepEqual(problems, []);
      return shown;
    };
    const inKorean = await read(KOREAN_BROWSER);
    const inEnglish = await read({ viewport: VIEWPORT });
    assert.equal(inKorean.lang, 'ko');
    assert.match(inKorean.title, /^(\d+)단계 중 \1단계: move_points\.trace$/);
    assert.match(inKorean.site, /^examples\/move_points\.cpp:\d+, \w+ 함수 안$/);
    assert.equal(inKorean.calls, inEnglish.calls);
    assert.equal(inKorean.output.replace(/(\d+)단계\n/g, 'Step $1\n'), inEnglish.output);
  });

  // Step 1 of forgotten_init: slots 0 to 2 hold references whose points
  // could not be read, slot 3 (1,2).
  it('labels a slot whose point could not be read in Korean, and in English as before', async () => {
    const readPlaces = (page) => page.evaluate(() => ({
      places: [...document.querySelectorAll('#places > li')].map((place) => ({
        point: place.querySelector('.slot-point').textContent, unreadable: place.classList.contains('unreadable'),
      })),
      picture: document.getElementById('picture').getAttribute('aria-label'),
    }));
    const places = (texts, flags) => texts.map((point, index) => ({ point, unreadable: flags[index] }));
    const unreadableAt = [false, true, true, true, false];
    const { page, problems } = await openPage(suite.browser, { context: KOREAN_BROWSER });
    await chooseFiles(page, [inRepository('tests/expected_traces/forgotten_init.trace'),
      inRepository('examples/forgotten_init.c')]);
    await toStep(page, 1);
    assert.deepEqual(await readPlaces(page), {
      places: places(['시작', '읽을 수 없음', '읽을 수 없음', '읽을 수 없음', '(1,2)'], unreadableAt),
      picture: '목록에 요소가 4개 있습니다: 슬롯 0 읽을 수 없음, 슬롯 1 읽을 수 없음, 슬롯 2 읽을 수 없음, ' +
        '슬롯 3 (1,2). 커서 위치는 슬롯 0입니다.',
    });
    await chooseLanguage(page, 'en');
    assert.deepEqual(await readPlaces(page), {
      places: places(['start', 'unreadable', 'unreadable', 'unreadable', '(1,2)'], unreadableAt),
      picture: 'The list holds 4 elements: slot 0 unreadable, slot 1 unreadable, slot 2 unreadable, ' +
        'slot 3 (1,2). The cursor is at slot 0.',
    });
    assert.deepEqual(problems, []);
  });

  // fill 20 makes 60 calls: the first 8 and the last 3 are shown.
  it('says in Korean how many calls a long step leaves out, among its calls, and in English as before', async () => {
    const readCalls = (page) => page.evaluate(() =>
      [...document.querySelectorAll('#calls > li')].map((item) => item.textContent));
    const { page, problems } = await openPage(suite.browser, { context: KOREAN_BROWSER });
    await runCommand(page, 'fill 20');
    const korean = await readCalls(page);
    await chooseLanguage(page, 'en');
    const english = await readCalls(page);
    const calls = (line) => ['point = malloc(sizeof(P))', 'SetP(point, 1, 2)', 'LInSert(&list, point)',
      'point = malloc(sizeof(P))', 'SetP(point, 2, 3)', 'LInSert(&list, point)', 'point = malloc(sizeof(P))',
      'SetP(point, 3, 4)', line, 'point = malloc(sizeof(P))', 'SetP(point, 20, 21)', 'LInSert(&list, point)'];
    assert.deepEqual(korean, calls('... 호출 49개 생략 ...'));
    assert.deepEqual(english, calls('... 49 more calls ...'));
    assert.deepEqual(problems, []);
  });

  it('keeps the step on show through a switch, showing it as the other language shows it', async () => {
    const { page, problems } = await openPage(suite.browser, { context: { viewport: VIEWPORT } });
    await runCommand(page, 'demo 3 4');
    await toStep(page, 41);
    const english = await readStepShown(page);
    await chooseLanguage(page, 'ko');
    const switched = await readStepShown(page);

    const { page: koreanPage } = await openPage(suite.browser, { context: KOREAN_BROWSER });
    await runCommand(koreanPage, 'demo 3 4');
    await toStep(koreanPage, 41);
    assert.deepEqual(switched, await readStepShown(koreanPage));
    assert.equal(switched.step, '41');
    assert.equal(switched.title, '60단계 중 41단계: demo 3 4');

    await chooseLanguage(page, 'en');
    assert.deepEqual(await readStepShown(page), english);
    assert.equal(english.title, 'Step 41 of 60: demo 3 4');
    assert.deepEqual(problems, []);
  });

  it('keeps a replay\'s step on show through a switch, and its English exactly', async () => {
    const { page, problems } = await openPage(suite.browser, { context: { viewport: VIEWPORT } });
    await chooseFiles(page, MOVE_POINTS);
    await toStep(page, 3);
    const english = await readStepShown(page);
    await chooseLanguage(page, 'ko');
    const korean = await readStepShown(page);
    assert.equal(korean.step, '3');
    assert.match(korean.title, /^\d+단계 중 3단계: move_points\.trace$/);
    await chooseLanguage(page, 'en');
    assert.deepEqual(await readStepShown(page), english);
    assert.deepEqual(problems, []);
  });

  it('asks a question waiting again through a switch, in the other language, and in English exactly again', async () => {
    // The first step of the demo with a question, from the first, and what
    // the page shows while it waits.
    const firstQuestion = async (page) => {
      await page.check('#predict-mode');
      await runCommand(page, 'demo 3 4');
      while (await readQuestion(page) === null) {
        await page.click('#step-next');
      }
      return readAsking(page);
    };
    const { page, problems } = await openPage(suite.browser, { context: { viewport: VIEWPORT } });
    const english = await firstQuestion(page);
    await chooseLanguage(page, 'ko');
    const switched = await readAsking(page);
    const { page: koreanPage } = await openPage(suite.browser, { context: KOREAN_BROWSER });
    assert.deepEqual(switched, await firstQuestion(koreanPage));
    assert.equal(switched.step, english.step);
    assert.equal(switched.sentence, '이 단계는 무엇을 할까요? 질문에 답하면 보입니다.');
    assert.equal(switched.keys, `버튼이나 1부터 ${switched.question.choices.length}까지의 키로 고르세요.`);
    assert.equal(switched.predict, '단계마다 예측하기');
    await chooseLanguage(page, 'en');
    assert.deepEqual(await readAsking(page), english);
    assert.equal(english.sentence, 'What will this step do? Answer the question to see it.');
    assert.deepEqual(problems, []);
  });

  for (const [name, reach] of Object.entries({
    'fresh': async () => {},
    'mid-demo, just after the removal': async (page) => {
      await runCommand(page, 'demo 3 4');
      await toStep(page, 41);
    },
    'a replay with its source': async (page) => {
      await chooseFiles(page, MOVE_POINTS);
      await toStep(page, 2);
    },
    'a replay of points that cannot be read': async (page) => {
      await chooseFiles(page, [inRepository('tests/expected_traces/forgotten_init.trace')]);
      await toStep(page, 2);
    },
  })) {
    it(`has no axe-core violation and nothing cut off at 1400 by 1000 in Korean: ${name}`, async () => {
      const { page, problems } = await openPage(suite.browser, { url: `${suite.server.url}index.html`, context: KOREAN_BROWSER });
      await reach(page);
      assert.equal(await page.getAttribute('html', 'lang'), 'ko');
      assert.deepEqual(await cutOff(page), []);
      assert.deepEqual(await violations(page), []);
      assert.deepEqual(problems, []);
    });
  }
});
