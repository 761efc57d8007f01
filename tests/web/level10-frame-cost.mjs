// Measures what level 10's frames cost in the browser build (headless chromium, 1280×720): opens
// every level with the developer keys, plays level 10 for a while and prints the cost of its frames
// as the game itself measures them (update, draw and present). scripts/web/frame-ratio.sh runs it
// beside the desktop build.
//   FORTRESS_WEB_URL=http://localhost:PORT/ node tests/web/level10-frame-cost.mjs SECONDS
import { chromium } from 'playwright-core';

const seconds = Number(process.argv[2] || 39);
const browser = await chromium.launch({
  executablePath: process.env.FORTRESS_CHROMIUM || '/usr/bin/chromium',
  args: ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--ignore-gpu-blocklist', '--no-sandbox'],
});
const page = await browser.newPage({ viewport: { width: 1280, height: 720 } });
const sceneIs = (name) => page.waitForFunction((n) => window.Module && Module.scene === n, name, { timeout: 90000 });
const tap = async (x, y) => {
  await page.mouse.move(x, y);
  await page.mouse.down();
  await page.waitForTimeout(80);
  await page.mouse.up();
  await page.waitForTimeout(1500);
};
await page.goto(new URL('index.html?arg=--dev', process.env.FORTRESS_WEB_URL).href);
await sceneIs('Menu');
await page.waitForTimeout(1500);
await tap(790, 472);  // consent
await page.keyboard.down('Control');
await page.keyboard.press('KeyU');  // every level open; the game starts over at the splash
await page.keyboard.up('Control');
await sceneIs('Splash');
await sceneIs('Menu');
await page.waitForTimeout(1500);
await tap(640, 260);  // Play
await tap(200, 425);  // level 10
await sceneIs('Playing');
const start = await page.evaluate(() => { Module.frameCosts = []; return performance.now(); });
await page.waitForTimeout(seconds * 1000);
const [costs, end] = await page.evaluate(() => [Module.frameCosts.slice().sort((a, b) => a - b), performance.now()]);
const mean = costs.reduce((a, b) => a + b, 0) / costs.length;
const p95 = costs[Math.min(costs.length - 1, Math.floor(costs.length * 0.95))];
const interval = (end - start) / costs.length;
console.log(`frame cost: scene Playing, ${costs.length} frames, mean ${mean.toFixed(2)} ms, 95th percentile ` +
            `${p95.toFixed(2)} ms, a frame every ${interval.toFixed(2)} ms`);
await page.screenshot({ path: process.env.FORTRESS_WEB_SHOT || '/dev/null' }).catch(() => {});
await browser.close();
