// Plays the browser build in headless chromium: the page loads, the splash and the menu appear,
// level 1 is won with taps, the progress survives a reload, a damaged store starts fresh, a second
// visit starts offline, the page can be installed as an app, the page fits a phone held upright and
// follows its turn, and the console shows no error.
//   node --test tests/web/play.test.mjs      (scripts/web/test.sh starts the server and sets the paths)
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';

const site = process.env.FORTRESS_WEB_URL;
const shots = process.env.FORTRESS_WEB_SHOTS;
const STORE = '/home/web_user/.local/share/fortress/progress.db';

let browser;
let context;
const problems = [];

function watch(page) {
  page.on('console', (m) => { if (m.type() === 'error') problems.push(`console: ${m.text()}`); });
  page.on('pageerror', (e) => problems.push(`page: ${e.message}`));
}

async function shot(page, name) {
  const file = path.join(shots, name);
  await page.screenshot({ path: file });
  return fs.readFileSync(file);
}

const sceneIs = (page, name, timeout = 60000) =>
  page.waitForFunction((n) => window.Module && Module.scene === n, name, { timeout });

// Taps at a point of the page, in CSS pixels from the top left (a press and a release a frame apart).
async function tap(page, x, y) {
  await page.mouse.move(x, y);
  await page.mouse.down();
  await page.waitForTimeout(80);
  await page.mouse.up();
  await page.waitForTimeout(400);
}

// The share of pixels (0–1) that clearly differ between two screenshots of the same size, compared
// in the page itself, which decodes PNG.
const differingShare = (page, a, b) => page.evaluate(async ([pa, pb]) => {
  const pixels = async (b64) => {
    const bitmap = await createImageBitmap(await (await fetch(`data:image/png;base64,${b64}`)).blob());
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const g = canvas.getContext('2d');
    g.drawImage(bitmap, 0, 0);
    return g.getImageData(0, 0, bitmap.width, bitmap.height).data;
  };
  const [x, y] = [await pixels(pa), await pixels(pb)];
  let differ = 0;
  for (let i = 0; i < x.length; i += 4) {
    const d = Math.max(Math.abs(x[i] - y[i]), Math.abs(x[i + 1] - y[i + 1]), Math.abs(x[i + 2] - y[i + 2]));
    if (d > 48) ++differ;
  }
  return differ / (x.length / 4);
}, [a.toString('base64'), b.toString('base64')]);

// Whether the stored progress (the database and its log) holds the given key.
const storeHolds = (page, key) => page.evaluate(([file, k]) => {
  for (const f of [file, file + '-wal']) {
    try {
      if (new TextDecoder('latin1').decode(Module.FS.readFile(f)).includes(k)) return true;
    } catch (e) { /* not there (yet) */ }
  }
  return false;
}, [STORE, key]);

const launch = {
  executablePath: process.env.FORTRESS_CHROMIUM || '/usr/bin/chromium',
  args: ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--ignore-gpu-blocklist', '--no-sandbox'],
};

before(async () => {
  assert.ok(site, 'FORTRESS_WEB_URL names the served page');
  fs.mkdirSync(shots, { recursive: true });
  browser = await chromium.launch(launch);
  context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
});

after(async () => { await browser?.close(); });

test('desktop: splash, menu, level 1 won with taps, progress kept over a reload, damage starts fresh', { timeout: 420000 }, async () => {
  const page = await context.newPage();
  watch(page);
  await page.goto(site);
  await page.waitForFunction(() => window.fortressFirstFrame, null, { timeout: 90000 });
  const firstFrame = await page.evaluate(() => window.fortressFirstFrame);
  console.log(`first frame after ${firstFrame.toFixed(0)} ms`);
  assert.equal(await page.evaluate(() => Module.scene), 'Splash', 'the first frame is the splash');
  await shot(page, 'desktop-1-splash.png');

  await sceneIs(page, 'Menu');
  await page.waitForTimeout(1500);
  await shot(page, 'desktop-2-consent.png');
  await tap(page, 790, 472);  // Agree
  await page.waitForTimeout(800);
  await shot(page, 'desktop-3-menu.png');
  await tap(page, 640, 260);  // Play
  await page.waitForTimeout(1200);
  const mapBefore = await page.screenshot({ clip: { x: 120, y: 120, width: 180, height: 180 } });
  await shot(page, 'desktop-4-map.png');
  await tap(page, 200, 205);  // level 1
  await sceneIs(page, 'Playing');
  await page.waitForTimeout(3000);
  await shot(page, 'desktop-5-level.png');

  // The archers hold the wall by themselves; victory stores the level's stars.
  await page.waitForFunction(([file]) => {
    for (const f of [file, file + '-wal']) {
      try { if (new TextDecoder('latin1').decode(Module.FS.readFile(f)).includes('LevelStars1')) return true; }
      catch (e) { /* not yet */ }
    }
    return false;
  }, [STORE], { timeout: 360000, polling: 1000 });
  await page.waitForTimeout(4000);  // the panel and its stars
  await shot(page, 'desktop-6-victory.png');

  // A reload starts a fresh module: what it finds comes from the browser's storage.
  await page.waitForTimeout(1500);  // the page writes the store back each second
  await page.reload();
  await sceneIs(page, 'Menu', 90000);
  assert.ok(await storeHolds(page, 'LevelStars1'), 'the stars of level 1 survive the reload');
  await page.waitForTimeout(1500);
  await shot(page, 'desktop-7-menu-again.png');
  await tap(page, 640, 260);  // Play: consent was given before, so no panel this time
  await page.waitForTimeout(1200);
  await shot(page, 'desktop-8-map-with-stars.png');
  const mapAfter = await page.screenshot({ clip: { x: 120, y: 120, width: 180, height: 180 } });
  assert.notDeepEqual(mapAfter, mapBefore, 'level 1 on the map looks different once it has stars');

  // A damaged store in the browser's storage: the next start says so and starts fresh.
  await page.evaluate((file) => {
    Module.FS.writeFile(file, new TextEncoder().encode('not a database '.repeat(400)));
    try { Module.FS.unlink(file + '-wal'); } catch (e) { /* none */ }
    Module.saveProgress();
  }, STORE);
  await page.waitForTimeout(2500);
  const said = [];
  page.on('console', (m) => said.push(m.text()));
  await page.reload();
  await sceneIs(page, 'Menu', 90000);
  assert.ok(said.some((t) => t.includes('is damaged') && t.includes('moved it to')), said.join('\n'));
  assert.ok(!(await storeHolds(page, 'LevelStars1')), 'the fresh store has no stars');
  await page.waitForTimeout(1500);
  await shot(page, 'desktop-9-fresh-after-damage.png');
  assert.deepEqual(problems, [], 'no error in the browser console');
  await page.close();
});

test('offline: after the first visit the game starts without the network', { timeout: 120000 }, async () => {
  const page = await context.newPage();  // the desktop test's visit installed the offline copy
  watch(page);
  await context.setOffline(true);
  try {
    await page.goto(site);
    await sceneIs(page, 'Menu', 90000);
    await page.waitForTimeout(1000);
    await shot(page, 'offline-menu.png');
  } finally {
    await context.setOffline(false);
  }
  assert.deepEqual(problems, [], 'no error in the browser console');
  await page.close();
});

test('install: the browser offers the page as an app, with icons a home screen can use', { timeout: 120000 }, async () => {
  // A private window never offers to install: this check needs a browser profile of its own.
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'fortress-install-'));
  const app = await chromium.launchPersistentContext(profile, { ...launch, viewport: { width: 1280, height: 720 } });
  try {
    const page = app.pages()[0] ?? await app.newPage();
    watch(page);
    await page.goto(site);
    await sceneIs(page, 'Menu', 90000);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
    const cdp = await app.newCDPSession(page);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, [], 'chromium finds nothing that keeps the page from being installed');

    // Each bitmap icon the manifest names loads as a picture of the size it claims, one of them
    // large enough for a phone's launcher.
    const icons = await page.evaluate(async () => {
      const manifest = await (await fetch('manifest.webmanifest')).json();
      const out = [];
      for (const icon of manifest.icons.filter((i) => i.type === 'image/png')) {
        const img = new Image();
        img.src = icon.src;
        await img.decode();
        out.push({ src: icon.src, sizes: icon.sizes, drawn: `${img.naturalWidth}x${img.naturalHeight}` });
      }
      return out;
    });
    for (const icon of icons) assert.equal(icon.drawn, icon.sizes, icon.src);
    assert.ok(icons.some((i) => parseInt(i.sizes, 10) >= 144), JSON.stringify(icons));
    assert.deepEqual(problems, [], 'no error in the browser console');
  } finally {
    await app.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});

test('phone: the page fills a portrait screen and follows a turn to landscape', { timeout: 180000 }, async () => {
  const phone = await browser.newContext({
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
  });
  const page = await phone.newPage();
  watch(page);
  await page.goto(site);
  await sceneIs(page, 'Menu', 90000);
  await page.waitForTimeout(1500);
  await shot(page, 'phone-1-portrait.png');
  const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  assert.deepEqual(canvas, [780, 1688], 'the canvas has the screen\'s device pixels');
  await page.setViewportSize({ width: 844, height: 390 });
  await page.waitForTimeout(1000);
  const turned = await shot(page, 'phone-2-landscape.png');
  assert.deepEqual(await page.evaluate(() => [Module.canvas.width, Module.canvas.height]), [1688, 780]);

  // The turned menu looks as it does when the phone is held sideways from the start: the world
  // is fitted to the new shape, not left at the one it had before the turn.
  const sideways = await phone.newPage();
  watch(sideways);
  await sideways.setViewportSize({ width: 844, height: 390 });
  await sideways.goto(site);
  await sceneIs(sideways, 'Menu', 90000);
  await sideways.waitForTimeout(1500);
  const fresh = await shot(sideways, 'phone-3-landscape-from-the-start.png');
  const share = await differingShare(page, turned, fresh);
  console.log(`turned and sideways-from-the-start menus differ in ${(share * 100).toFixed(1)} % of the pixels`);
  assert.ok(share < 0.05, `the turned menu differs from a sideways start in ${(share * 100).toFixed(1)} % of the pixels`);
  assert.deepEqual(problems, [], 'no error in the browser console');
  await phone.close();
});
