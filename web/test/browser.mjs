// The browser build in headless Chromium, as a player meets it: the boot screen, Accept,
// the main menu, Play, a few steps into the crypt, at a desktop size with a mouse and at a
// phone size with touch. Each stage waits for the game's own trace (--trace, read from the
// page's file system) to show the scene, counts frames rather than seconds, and takes a
// screenshot that must not be blank. On the desktop the game must hold the pointer in
// play. Any page error, console error or WebGL complaint fails the run, and the consent
// given must still be there after a reload (IndexedDB).
//
//   node web/test/browser.mjs SITE_DIR SHOT_DIR
import { mkdir, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';
import { serve } from '../serve.mjs';

const [site, shots] = process.argv.slice(2);
if (!site || !shots) {
  console.error('usage: node web/test/browser.mjs SITE_DIR SHOT_DIR');
  process.exit(2);
}
await mkdir(shots, { recursive: true });

// Where the buttons are, as fractions of the canvas (the layouts of docs/front-end.md and
// docs/controls.md at these sizes: the consent panel's Accept, the menu's Play, the OK of
// the level's opening note, the touch controls' move stick).
const sizes = [
  { name: 'desktop', viewport: { width: 1280, height: 720 }, accept: [0.605, 0.71], play: [0.5, 0.41],
    note: [0.817, 0.19], stick: [0, 0] },
  {
    name: 'phone',
    viewport: { width: 844, height: 390, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true },
    accept: [0.595, 0.73],
    play: [0.5, 0.387],
    note: [0.823, 0.19],
    stick: [0.071, 0.845],
  },
];
// Generous bounds for a software renderer; a stage that needs more has hung.
const STAGE_TIMEOUT_MS = 120000;
const TRACE = '/tmp/trace.jsonl';
// The level's frame rate is timed over a steady stretch: the first frames after the load
// compile shaders and upload each mesh's first draw, and run far slower than play does.
const WARM_UP_FRAMES = 30;
const TIMED_FRAMES = 60;

const failures = [];
const fail = (what) => {
  failures.push(what);
  console.log(`FAIL ${what}`);
};

async function framesSoFar(page) {
  return page.evaluate(() => window.cryptFrames);
}

// Waits until `count` more frames have been drawn; returns the seconds they took (for
// the log only: speed is measured in bench/, never asserted here).
async function frames(page, count) {
  const start = await framesSoFar(page);
  const began = Date.now();
  await page.waitForFunction((n) => window.cryptFrames >= n, { timeout: STAGE_TIMEOUT_MS, polling: 100 }, start + count);
  return (Date.now() - began) / 1000;
}

// Waits for the trace to show the scene `name` loaded.
async function scene(page, name) {
  await page.waitForFunction(
    (file, wanted) => {
      try {
        const text = window.Module.FS.readFile(file, { encoding: 'utf8' });
        return text.split('\n').some((line) => line.includes('"kind":"scene"') && line.includes(`"name":"${wanted}"`));
      } catch {
        return false;
      }
    },
    { timeout: STAGE_TIMEOUT_MS, polling: 200 },
    TRACE,
    name,
  );
}

// The screenshot, kept, and how much of it is drawn: the share of pixels that are not
// near black, and how many distinct colours (a blank or single-colour canvas has one).
async function shot(page, size, stage) {
  const png = await page.screenshot({ type: 'png' });
  await writeFile(join(shots, `${size.name}-${stage}.png`), png);
  const { lit, colours } = await page.evaluate(async (data) => {
    const image = new Image();
    image.src = `data:image/png;base64,${data}`;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, canvas.width, canvas.height).data;
    let bright = 0;
    const seen = new Set();
    for (let i = 0; i < pixels.length; i += 4) {
      if (pixels[i] + pixels[i + 1] + pixels[i + 2] > 60) ++bright;
      seen.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
    }
    return { lit: bright / (pixels.length / 4), colours: seen.size };
  }, png.toString('base64'));
  console.log(`${size.name} ${stage}: ${(lit * 100).toFixed(1)}% lit, ${colours} colours`);
  if (lit < 0.01 || colours < 16) fail(`${size.name} ${stage}: the screenshot is blank`);
}

async function press(page, size, [x, y]) {
  const at = [x * size.viewport.width, y * size.viewport.height];
  if (size.viewport.hasTouch) await page.touchscreen.tap(...at);
  else await page.mouse.click(...at);
}

async function play(browser, url, size) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(size.viewport);
  page.on('pageerror', (error) => fail(`${size.name}: page error: ${error.message}`));
  page.on('console', (message) => {
    const text = message.text();
    if (message.type() === 'error' || /WebGL:|\.WebGL-|GL_INVALID|GL ERROR/i.test(text)) fail(`${size.name}: console: ${text}`);
  });
  await page.evaluateOnNewDocument(() => {
    window.cryptFrames = 0;
    const request = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (callback) =>
      request((time) => {
        ++window.cryptFrames;
        callback(time);
      });
  });
  const address = `${url}?arg=--trace&arg=${TRACE}`;
  await page.goto(address, { waitUntil: 'load' });
  await scene(page, 'Boot');
  await frames(page, 10);
  await shot(page, size, 'boot');
  await press(page, size, size.accept);
  await scene(page, 'MainMenu');
  await frames(page, 30);
  await shot(page, size, 'menu');
  await press(page, size, size.play);
  await scene(page, 'Crypt_Level');
  await frames(page, WARM_UP_FRAMES);
  const seconds = await frames(page, TIMED_FRAMES);
  console.log(
    `${size.name} level: ${TIMED_FRAMES} frames after ${WARM_UP_FRAMES} of warm-up in ${seconds.toFixed(1)} s ` +
      `(${(TIMED_FRAMES / seconds).toFixed(1)} fps)`,
  );
  await shot(page, size, 'level');
  // A few steps forward: W on a desktop, the left stick pushed up on the phone. The
  // player's footsteps in the trace say the input reached the game.
  const [x, y] = size.stick.map((f, i) => f * (i === 0 ? size.viewport.width : size.viewport.height));
  // The level's opening note is closed first, so that the view is the crypt's.
  await press(page, size, size.note);
  await frames(page, 5);
  if (size.viewport.hasTouch) {
    await page.touchscreen.touchStart(x, y);
    await page.touchscreen.touchMove(x, y - 40);
  } else {
    await page.keyboard.down('KeyW');
  }
  await frames(page, 40);
  if (size.viewport.hasTouch) await page.touchscreen.touchEnd();
  else await page.keyboard.up('KeyW');
  const steps = await page.evaluate(
    (file) =>
      window.Module.FS.readFile(file, { encoding: 'utf8' })
        .split('\n')
        .filter((line) => line.includes('"object":"player"') && line.includes('"clip":"step')).length,
    TRACE,
  );
  if (steps === 0) fail(`${size.name}: the player took no steps`);
  // On a desktop the mouse looks around in play: a click on the view has the game hold
  // the pointer (the browser grants the lock inside the click's handler).
  if (!size.viewport.hasTouch) {
    await page.mouse.click(size.viewport.width / 2, size.viewport.height / 2);
    await frames(page, 10);
    if (!(await page.evaluate(() => document.pointerLockElement === document.getElementById('canvas'))))
      fail(`${size.name}: the game does not hold the pointer in play`);
  }
  await shot(page, size, 'walk');
  const drawn = await framesSoFar(page);

  // The consent given is kept in IndexedDB: after a reload the preferences still hold it.
  await page.reload({ waitUntil: 'load' });
  await scene(page, 'Boot');
  await frames(page, 5);
  const prefs = await page.evaluate(() => {
    try {
      return window.Module.FS.readFile('/crypt/prefs.json', { encoding: 'utf8' });
    } catch {
      return '';
    }
  });
  if (!/"ConsentAd"\s*:\s*1/.test(prefs)) fail(`${size.name}: after a reload the consent is gone (prefs: ${prefs || 'none'})`);
  console.log(`${size.name}: ${drawn} frames to the level and back`);
  await context.close();
}

const server = await serve(site, 0);
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--ignore-gpu-blocklist'],
});
try {
  for (const size of sizes) {
    try {
      await play(browser, url, size);
    } catch (error) {
      fail(`${size.name}: ${error.message}`);
    }
  }
} finally {
  await browser.close();
  server.close();
}
console.log(failures.length ? `browser: ${failures.length} failure(s)` : 'browser: the game runs from the boot screen to the level');
process.exit(failures.length ? 1 : 0);
