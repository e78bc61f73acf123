// Times the web page against the bare SDL2 WebAssembly page in the same run: navigation start to the first
// presented frame, Debian's Chromium headless at 390x844 (pixel density 2), each visit in a fresh browser
// profile, the two pages alternated; then the game page reloaded under its service worker.
// Usage: node bench/web_first_frame.mjs SITE BASELINE_SITE [RUNS]   (scripts/web build makes both)
// Prints one JSON line of medians in milliseconds: {"runs", "game", "baseline", "reload"}.
// Exit codes: 0 measured, 1 failed, 77 skipped (no Chromium or no playwright-core in web/node_modules).
import { existsSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve } from '../web/serve.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const [site, baselineSite, runsArg = '5'] = process.argv.slice(2);
const runs = Number(runsArg);
if (!site || !baselineSite || !(runs > 0)) {
  console.error('Usage: node bench/web_first_frame.mjs SITE BASELINE_SITE [RUNS]');
  process.exit(2);
}
function skip(reason) {
  console.log(`SKIPPED: ${reason}`);
  process.exit(77);
}
const chromiumPath = ['/usr/bin/chromium', '/usr/bin/chromium-browser'].find((p) => existsSync(p));
if (!chromiumPath) skip('Chromium is not installed (scripts/web setup installs it)');
let chromium;
try {
  ({ chromium } = createRequire(join(here, '..', 'web', 'package.json'))('playwright-core'));
} catch {
  skip('playwright-core is not installed: run scripts/web setup');
}

const median = (values) => {
  const v = [...values].sort((a, b) => a - b);
  return v.length % 2 ? v[(v.length - 1) / 2] : (v[v.length / 2 - 1] + v[v.length / 2]) / 2;
};

const servers = [await serve(resolve(site), 0), await serve(resolve(baselineSite), 0)];
const [gameUrl, baselineUrl] = servers.map((s) => `http://127.0.0.1:${s.address().port}/`);
const browser = await chromium.launch({
  executablePath: chromiumPath,
  headless: true,
  args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader'],
});
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const firstFrame = (page) => page.waitForFunction(() => window.Module?.firstFrameTime > 0, null, { timeout: 60000 })
  .then(() => page.evaluate(() => Module.firstFrameTime));

const times = { game: [], baseline: [], reload: [] };
try {
  for (let run = 0; run < runs; run++) {
    for (const [name, url] of [['game', gameUrl], ['baseline', baselineUrl]]) {
      const context = await browser.newContext(phone);  // a fresh profile: nothing cached, no service worker
      const page = await context.newPage();
      await page.goto(url);
      times[name].push(await firstFrame(page));
      if (name === 'game') {
        // The same profile again, the page now served by its service worker.
        await page.evaluate(() => navigator.serviceWorker.ready.then(() => new Promise((done) => {
          if (navigator.serviceWorker.controller) done();
          else navigator.serviceWorker.addEventListener('controllerchange', done, { once: true });
        })));
        await page.reload();
        times.reload.push(await firstFrame(page));
      }
      await context.close();
    }
  }
} finally {
  await browser.close();
  for (const s of servers) s.close();
}
console.log(JSON.stringify({ runs, game: median(times.game), baseline: median(times.baseline), reload: median(times.reload) }));
