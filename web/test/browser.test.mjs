// The web page in a real browser: Debian's Chromium, headless, on a phone-sized screen with touch.
// Accepts the policy, closes the intro, starts the Prisoner match, plays one card by touch (the hand's
// values and levels are drawn 13 CSS px tall or more), takes screenshots; hides the page (the sound and the
// game stop) and shows it again, presses the browser's back (the exit panel opens, the page stays); reloads
// the page and checks that the stored progress kept the policy answered, also when the storage is slow to
// open; opens the settings, switches to large text and plays a round (the hand's texts checked again);
// checks the manifest's icons and that the service worker controls the page; opens the page in a Russian
// browser (Russian page texts and menu) and in one too old for the game (it says so); then stops the server
// and plays a card offline.
// Usage: node web/test/browser.test.mjs BUILD_DIR   (BUILD_DIR: build/web/site, made by scripts/web)
// Exit codes: 0 passed, 1 failed, 77 skipped (no page, no Chromium or no playwright-core).
import { existsSync, mkdirSync, readdirSync, readFileSync, statSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve } from '../serve.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const buildDir = resolve(process.argv[2] ?? join(here, '..', '..', 'build', 'web', 'site'));
const shotsDir = join(dirname(buildDir), 'screenshots');

function skip(reason) {
  console.log(`SKIPPED: ${reason}`);
  process.exit(77);
}

if (!existsSync(join(buildDir, 'index.html'))) skip(`no web page in ${buildDir}: build it with scripts/web build`);
const chromiumPath = ['/usr/bin/chromium', '/usr/bin/chromium-browser'].find((p) => existsSync(p));
if (!chromiumPath) skip('Chromium is not installed (scripts/web setup installs Debian\'s chromium)');
let chromium;
try {
  ({ chromium } = await import('playwright-core'));
} catch {
  skip('playwright-core is not installed: run npm ci in web/ (scripts/web test does)');
}

const results = [];
function check(name, ok, detail = '') {
  results.push({ name, ok });
  console.log(`${ok ? 'ok' : 'FAILED'}: ${name}${detail ? ` (${detail})` : ''}`);
  return ok;
}

const server = await serve(buildDir, 0);
const url = `http://127.0.0.1:${server.address().port}/`;
// SwiftShader draws WebGL without a GPU.
const browser = await chromium.launch({
  executablePath: chromiumPath,
  headless: true,
  args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--autoplay-policy=user-gesture-required'],
});

try {
  const context = await browser.newContext({
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
  });
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  page.on('console', (m) => {
    if (m.type() === 'error' && !m.text().startsWith('Failed to load resource')) problems.push(`console: ${m.text()}`);
  });
  page.on('response', (r) => { if (r.status() >= 400) problems.push(`${r.status()} for ${r.url()}`); });
  const cdp = await context.newCDPSession(page);

  const automation = (command) =>
    page.evaluate((c) => JSON.parse(Module.ccall('threebars_automation', 'string', ['string'], [c])), command);
  async function frames(n) {
    const target = await page.evaluate((k) => (window.Module?.frames ?? 0) + k, n);
    await page.waitForFunction((t) => (window.Module?.frames ?? 0) >= t, target, { timeout: 30000 });
  }
  const state = () => automation('state');
  async function until(what, test, seconds = 30) {
    const end = Date.now() + seconds * 1000;
    for (;;) {
      const s = await state();
      if (test(s)) return s;
      if (Date.now() > end) throw new Error(`timed out waiting for ${what}; state: ${JSON.stringify(s).slice(0, 400)}`);
      await frames(5);
    }
  }
  const isShown = async (name) => !(await automation(`centre ${name}`)).error;
  async function untilShown(name, shown = true, seconds = 30) {
    const end = Date.now() + seconds * 1000;
    while ((await isShown(name)) !== shown) {
      if (Date.now() > end) throw new Error(`timed out waiting for ${name} to be ${shown ? 'shown' : 'hidden'}`);
      await frames(5);
    }
  }
  async function canvasOrigin() {
    return page.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return { x: r.left, y: r.top };
    });
  }
  async function touch(type, x, y) {
    const o = await canvasOrigin();
    await cdp.send('Input.dispatchTouchEvent',
      { type, touchPoints: type === 'touchEnd' ? [] : [{ x: o.x + x, y: o.y + y, id: 1, radiusX: 4, radiusY: 4, force: 1 }] });
  }
  async function tap(name) {
    const c = await automation(`centre ${name}`);
    if (c.error) throw new Error(c.error);
    await touch('touchStart', c.x, c.y);
    await frames(2);
    await touch('touchEnd');
    await frames(3);
  }
  // The drawn heights, in CSS pixels, of the values and the level on the cards in the player's hand.
  async function handTextHeights() {
    const heights = [];
    for (const name of ['hpValue', 'respectValue', 'publicityValue', 'level'])
      heights.push(...(await automation(`text-heights playerHand ${name}`)));
    return heights;
  }
  async function checkHandTexts(when) {
    const heights = await handTextHeights();
    check(`${when} the hand's values and levels read at a glance (13 CSS px or more)`,
      heights.length >= 12 && Math.min(...heights) >= 13,
      `${heights.length} texts, the smallest ${Math.min(...heights).toFixed(1)} px`);
  }
  // Plays the first stat card the guide lets go of, by touch; the slot played (null when none) and the worst
  // distance between the finger and where the game saw it.
  async function playOneCard() {
    let worstMiss = 0;
    let played = null;
    for (let slot = 0; slot < 6 && played === null; slot++) {  // the guide may hold all but one card back
      let gesture = await automation(`play-card ${slot}`);
      for (let tries = 0; gesture.wait && tries < 60; tries++) {  // the card is still on its way to its slot
        await frames(5);
        gesture = await automation(`play-card ${slot}`);
      }
      if (gesture.error) continue;
      for (const step of gesture.steps) {
        await touch(step.kind === 'down' ? 'touchStart' : step.kind === 'move' ? 'touchMove' : 'touchEnd', step.x, step.y);
        await frames(Math.max(1, step.frames));
        if (step.kind === 'up') continue;
        const [seen] = await automation('touches');
        worstMiss = Math.max(worstMiss, seen ? Math.hypot(seen.x - step.x, seen.y - step.y) : Infinity);
      }
      const after = await until('the card on the table', (x) => x.cardMy !== null, 3).catch(() => state());
      if (after.cardMy !== null) played = slot;
    }
    return { played, worstMiss };
  }
  async function shot(file) {
    mkdirSync(shotsDir, { recursive: true });
    await page.screenshot({ path: join(shotsDir, file) });
    console.log(`screenshot: ${join(shotsDir, file)}`);
  }
  async function open(address = url) {
    const started = Date.now();
    await page.goto(address);
    await page.waitForFunction(() => window.Module?.firstFrameTime > 0, null, { timeout: 60000 });
    return { wall: Date.now() - started, firstFrame: await page.evaluate(() => Module.firstFrameTime) };
  }

  // First visit: a fresh browser profile, so the policy is asked.
  const first = await open();
  const pageBytes = readdirSync(buildDir).filter((f) => f.startsWith('index.'))
    .reduce((sum, f) => sum + statSync(join(buildDir, f)).size, 0);
  console.log(`download: ${pageBytes} bytes (${(pageBytes / 1048576).toFixed(2)} MiB) uncompressed`);
  console.log(`time to first frame: ${first.firstFrame.toFixed(0)} ms after navigation start`);
  const canvas = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return { css: [c.clientWidth, c.clientHeight], pixels: [c.width, c.height], page: [innerWidth, innerHeight] };
  });
  check('the canvas fills the viewport at the screen\'s pixel density',
    canvas.css[0] === canvas.page[0] && canvas.css[1] === canvas.page[1] && canvas.pixels[0] === 2 * canvas.css[0],
    JSON.stringify(canvas));
  await untilShown('policyAccept');
  let s = await state();
  check('a first visit asks for the policy', s.scene === 0);
  await frames(30);
  await shot('1-policy.png');

  await tap('policyAccept');
  await untilShown('introClose');
  check('accepting the policy hides it', !(await isShown('policyAccept')));
  await frames(30);
  await shot('2-intro.png');
  await tap('introClose');
  await untilShown('introClose', false, 10);
  await frames(150);  // the menu's entrance animation
  await shot('3-menu.png');

  await tap('playButton');
  s = await until('the Prisoner match', (x) => x.scene === 1 && x.cardsPlayer.some((c) => c && c.kind === 'stat'), 60);
  check('the play button starts the Prisoner match', s.scene === 1);
  await shot('4-match.png');

  // The guided first match opens with a panel; its button lets the player play.
  s = await until('a full hand', (x) => x.cardsPlayer.every((c) => c && c.kind === 'stat'));
  await untilShown('tutorialPanel1', true, 5).catch(() => {});
  if (await isShown('tutorialPanel1')) {
    await tap('tutorialPanel1/button');
    await untilShown('tutorialPanel1', false, 10);
  }
  const { played, worstMiss } = await playOneCard();
  check('the game sees the finger where it touches, all along the drag', worstMiss < 1.5, `worst miss ${worstMiss.toFixed(2)} px`);
  check('a card dragged by touch is played', played !== null, `slot ${played}`);
  await checkHandTexts('with a card played');
  await frames(30);
  await shot('5-card-played.png');

  // The page hidden: the sound is suspended and game time stands still; shown again, both go on.
  const audioState = () => page.evaluate(() => Module.SDL2?.audioContext?.state ?? 'none');
  const setVisibility = (hidden) => page.evaluate((h) => {
    for (const [name, value] of [['hidden', h], ['visibilityState', h ? 'hidden' : 'visible']])
      Object.defineProperty(document, name, { configurable: true, get: () => value });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  check('the sound runs after the first touches', (await audioState()) === 'running', await audioState());
  await setVisibility(true);
  await frames(3);
  const hiddenAt = (await state()).time;
  await frames(30);
  s = await state();
  check('hidden, the sound is suspended', (await audioState()) === 'suspended', await audioState());
  check('hidden, game time stands still', s.time === hiddenAt && s.paused === true, `${hiddenAt} then ${s.time}`);
  await setVisibility(false);
  await frames(30);
  s = await state();
  check('shown again, the sound runs', (await audioState()) === 'running', await audioState());
  check('shown again, game time goes on', s.time > hiddenAt && s.paused === false, `${hiddenAt} then ${s.time}`);
  const synced = await page.evaluate(() => new Promise((done) => {
    Module.onStorageSynced = (err) => done(!err);
    window.dispatchEvent(new Event('pagehide'));
    setTimeout(() => done(false), 5000);
  }));
  check('leaving the page stores the progress in the browser', synced);

  // The browser's back during the match opens the exit panel, and the page stays.
  await page.evaluate(() => { window.threebarsSamePage = true; });
  await page.evaluate(() => history.back());
  await untilShown('panelExit', true, 10);
  check('the browser\'s back opens the exit panel and the page stays',
    (await state()).scene === 1 && await page.evaluate(() => window.threebarsSamePage === true));
  await shot('5b-back-exit-panel.png');
  await tap('panelExit/no');
  await untilShown('panelExit', false, 10);

  // Reload: the answer to the policy comes back from the browser's storage.
  const again = await open();
  console.log(`time to first frame after reload: ${again.firstFrame.toFixed(0)} ms`);
  await frames(60);
  s = await state();
  check('after a reload the policy is not asked again', s.scene === 0 && !(await isShown('policyAccept')));
  await shot('6-after-reload.png');

  // A slow storage (the page's first open of its database answers 1.5 s late, long after the content is
  // read, on the visits to #slow-storage): the game starts only once the stored progress is in, so the
  // policy stays answered. The page is hidden while that read waits: it stores nothing then (an empty copy
  // would wipe the stored one, and the read that follows would find nothing).
  await context.addInitScript(() => {
    if (location.hash !== '#slow-storage') return;
    const open = IDBFactory.prototype.open;
    let opens = 0;
    IDBFactory.prototype.open = function (...args) {
      const request = open.apply(this, args);
      if (opens++ > 0) return request;
      window.threebarsStorageOpening = true;
      let onsuccess = null;
      Object.defineProperty(request, 'onsuccess', { get: () => onsuccess, set: (f) => { onsuccess = f; } });
      request.addEventListener('success', (e) => setTimeout(() => {
        window.threebarsStorageOpened = performance.now();
        if (onsuccess) onsuccess.call(request, e);
      }, 1500));
      return request;
    };
  });
  await page.goto('about:blank');  // a new document: a change of the address's fragment alone loads none
  await page.goto(url + '#slow-storage');
  await page.waitForFunction(() => window.threebarsStorageOpening === true, null, { timeout: 30000 });
  const hiddenEarly = await page.evaluate(() => {
    window.dispatchEvent(new Event('pagehide'));
    return !Module.storedProgressRead;
  });
  await page.waitForFunction(() => window.Module?.firstFrameTime > 0, null, { timeout: 60000 });
  await frames(60);
  s = await state();
  const slow = await page.evaluate(() => ({ opened: window.threebarsStorageOpened, firstFrame: Module.firstFrameTime }));
  check('with a slow storage the game waits for the stored progress, and hiding the page meanwhile loses none of it',
    hiddenEarly && s.scene === 0 && !(await isShown('policyAccept')) && slow.opened > 1500 && slow.firstFrame > slow.opened,
    JSON.stringify({ hiddenEarly, ...slow }));

  // Settings from the menu's gear: large text is stored at once, and a whole round of the match is played
  // with it (the guided first match, not finished on the first visit, starts again).
  await frames(150);  // the menu's entrance animation
  await tap('settingsButton');
  await untilShown('settingsPanel', true, 10);
  await tap('textChoice');
  await frames(10);
  check('the settings panel switches to large text and stores it', (await automation('prefs')).text_size === 1,
    JSON.stringify(await automation('prefs')));
  await shot('6b-settings-large-text.png');
  await tap('settingsPanelClose');
  await untilShown('settingsPanel', false, 10);
  await tap('playButton');
  await until('the Prisoner match at large text', (x) => x.scene === 1 && x.cardsPlayer.every((c) => c && c.kind === 'stat'), 60);
  // The guide's panels are answered as a player would: OK on the first, then the card it singles out.
  await untilShown('tutorialPanel1', true, 10).catch(() => {});
  if (await isShown('tutorialPanel1')) await tap('tutorialPanel1/button');
  const large = await playOneCard();
  check('at large text a card is played by touch', large.played !== null, `slot ${large.played}`);
  await checkHandTexts('at large text');
  for (const panel of ['tutorialPanel7', 'tutorialPanel3']) {
    await untilShown(panel, true, 20).catch(() => {});
    if (await isShown(panel)) await tap(`${panel}/button`);
  }
  s = await until('the round to resolve', (x) => x.cardMy === null, 30).catch(() => state());
  check('at large text the round is played to its end', s.cardMy === null && s.StepEducation >= 10,
    `step ${s.StepEducation}, card on the table ${JSON.stringify(s.cardMy)?.slice(0, 80)}`);
  await shot('6c-round-large-text.png');

  // The stop message names the build, by the stamp the build made (build_stamp.txt beside the site).
  const stampFile = join(dirname(buildDir), 'generated', 'build_stamp.txt');
  const stamp = existsSync(stampFile) ? readFileSync(stampFile, 'utf8').trim() : '(no build_stamp.txt)';
  const stopMessage = await page.evaluate(() => {
    Module.onAbort();
    return document.getElementById('status').textContent;
  });
  check('the stop message names the build stamp', stopMessage.includes(`(${stamp})`), stopMessage);

  // Installable: the manifest's icons exist at the sizes it declares; the service worker controls the page.
  const icons = await page.evaluate(async () => {
    const manifest = await (await fetch('manifest.webmanifest')).json();
    const out = [];
    for (const icon of manifest.icons) {
      const response = await fetch(icon.src);
      const size = response.ok ? await createImageBitmap(await response.blob()).then((b) => `${b.width}x${b.height}`) : 'missing';
      out.push({ src: icon.src, declared: icon.sizes, size, purpose: icon.purpose });
    }
    return { display: manifest.display, icons: out };
  });
  check('the manifest\'s icons have the sizes it declares, a maskable one among them',
    icons.icons.length >= 2 && icons.icons.every((i) => i.size === i.declared) &&
    icons.icons.some((i) => i.purpose === 'maskable') && icons.icons.some((i) => i.declared === '512x512'),
    JSON.stringify(icons));
  const controlled = await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    return navigator.serviceWorker.controller?.scriptURL ?? null;
  });
  check('the service worker controls the page', controlled !== null, controlled ?? 'none');
  const cacheNames = await page.evaluate(() => caches.keys());
  check('the offline cache is named by the build stamp', cacheNames.length === 1 && /^threebars-.+\+[0-9a-f]{12}-[0-9a-f]{12}$/.test(cacheNames[0]),
    JSON.stringify(cacheNames));

  // A Russian browser: the page's own texts and the first menu are Russian.
  const russian = await browser.newContext({
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true, locale: 'ru-RU',
  });
  const ruPage = await russian.newPage();
  await ruPage.goto(url);
  const ruLoading = await ruPage.evaluate(() => ({ lang: document.documentElement.lang, text: texts.loading }));
  await ruPage.waitForFunction(() => window.Module?.frames > 30, null, { timeout: 60000 });
  const ruState = await ruPage.evaluate(() => JSON.parse(Module.ccall('threebars_automation', 'string', ['string'], ['state'])));
  check('a Russian browser gets Russian page texts', ruLoading.lang === 'ru' && ruLoading.text === 'Загрузка…', JSON.stringify(ruLoading));
  check('a Russian browser starts the game in Russian', ruState.locale === 'ru' && ruState.shown.includes('policy'),
    JSON.stringify(ruState));
  mkdirSync(shotsDir, { recursive: true });
  await ruPage.screenshot({ path: join(shotsDir, '7-russian-policy.png') });
  await russian.close();

  // A browser without WebAssembly exceptions (here, one whose validator refuses every module): the page
  // says plainly that the browser is too old, in its language, and downloads neither the module nor a
  // service worker.
  const oldBrowser = await browser.newContext({ viewport: { width: 390, height: 844 }, locale: 'ru-RU' });
  await oldBrowser.addInitScript(() => { WebAssembly.validate = () => false; });
  const oldPage = await oldBrowser.newPage();
  const oldRequests = [];
  oldPage.on('request', (r) => oldRequests.push(new URL(r.url()).pathname));
  await oldPage.goto(url, { waitUntil: 'load' });
  const tooOld = await oldPage.evaluate(async () => ({
    status: document.getElementById('status')?.textContent ?? '',
    expected: pageTexts.ru.tooOld,
    workers: (await navigator.serviceWorker.getRegistrations()).length,
  }));
  check('a browser without WebAssembly exceptions is told it is too old, and loads no module',
    tooOld.status === tooOld.expected && tooOld.workers === 0 && !oldRequests.some((p) => p.endsWith('.wasm')),
    JSON.stringify({ ...tooOld, requests: oldRequests }));
  await oldPage.screenshot({ path: join(shotsDir, '7b-too-old-browser.png') });
  await oldBrowser.close();

  // No network: the server is gone, and the page still loads from the service worker's cache and plays.
  server.closeAllConnections?.();
  await new Promise((done) => server.close(done));
  await open();
  await frames(60);
  await tap('playButton');
  await until('the Prisoner match offline', (x) => x.scene === 1 && x.cardsPlayer.every((c) => c && c.kind === 'stat'), 60);
  await untilShown('tutorialPanel1', true, 5).catch(() => {});
  if (await isShown('tutorialPanel1')) {
    await tap('tutorialPanel1/button');
    await untilShown('tutorialPanel1', false, 10);
  }
  const offline = await playOneCard();
  check('with no network a reload loads the game and a card can be played', offline.played !== null);
  await shot('8-offline-card.png');
  check('no page errors', problems.length === 0, problems.join('; '));
} catch (e) {
  check('the browser walk-through', false, e.stack ?? String(e));
} finally {
  await browser.close();
  if (server.listening) server.close();
}

const failed = results.filter((r) => !r.ok).length;
console.log(`${results.length - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
