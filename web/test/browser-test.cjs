// The browser build in a real browser: headless Chromium with software WebGL 2 (SwiftShader),
// a portrait phone with touch, the page served on the loopback address.
//
//   node web/test/browser-test.cjs SITE      (tools/web.sh test builds SITE and runs this)
//
// Chromium is the first of chromium, chromium-browser, google-chrome on PATH, or $CHROMIUM.
// Screenshots go to build/web/test/. Prints one line per check and closes with
// "web test: N passed, N failed"; exits non-zero if any check failed.
"use strict";
const fs = require("fs");
const path = require("path");
const { chromium } = require("playwright-core");
const { serve } = require("../serve.cjs");

const site = path.resolve(process.argv[2] || "build/web/site");
const shots = path.resolve(__dirname, "../../build/web/test");
fs.mkdirSync(shots, { recursive: true });

const kMaxDownload = 15e6;  // bytes: the module, its code and the data package
const kAimSecondsToMenu = 3;
const phone = { width: 390, height: 844 };

let passed = 0;
let failed = 0;
function check(ok, what, detail) {
  if (ok) passed++;
  else failed++;
  console.log(`${ok ? "ok  " : "FAIL"} ${what}${detail ? ": " + detail : ""}`);
  return ok;
}

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || "").split(path.delimiter))
    for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
      const file = path.join(dir, name);
      try {
        fs.accessSync(file, fs.constants.X_OK);
        return file;
      } catch {}
    }
  throw new Error("no chromium on PATH (set CHROMIUM to its path)");
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// ---- the page ----

async function logLines(page) { return page.evaluate(() => window.nitro ? window.nitro.log.slice() : []); }

async function waitForLine(page, pattern, ms = 20000) {
  const end = Date.now() + ms;
  for (;;) {
    const line = (await logLines(page)).find((l) => pattern.test(l));
    if (line) return line;
    if (Date.now() > end) throw new Error(`no log line ${pattern} within ${ms / 1000} s`);
    await sleep(50);
  }
}

// One of the game's hooks (app/WebHooks.cpp); "" when it has no answer.
function hook(page, name, ...args) {
  return page.evaluate(([name, args]) => window.Module && Module.ccall ?
    Module.ccall(name, "string", args.map(() => "string"), args) : "", [name, args]);
}

// Where a press on the object `name` lands, in the page's CSS pixels.
async function pointOf(page, name) {
  const at = await hook(page, "nitro_locate", name);
  if (!at) throw new Error(`nothing named ${name} to press`);
  const [x, y, w, h] = at.split(" ").map(Number);
  return page.evaluate(([x, y, w, h]) => {
    const r = document.getElementById("canvas").getBoundingClientRect();
    return { x: r.left + (x / w) * r.width, y: r.top + ((h - y) / h) * r.height };
  }, [x, y, w, h]);
}

// Fingers on the touch screen, as a phone's browser reports them.
async function touch(cdp, type, points) {
  await cdp.send("Input.dispatchTouchEvent", {
    type, touchPoints: points.map((p, i) => ({ x: p.x, y: p.y, id: p.id ?? i, radiusX: 4, radiusY: 4, force: 1 })),
  });
}

async function tap(page, cdp, name) {
  const p = await pointOf(page, name);
  await touch(cdp, "touchStart", [p]);
  await sleep(80);
  await touch(cdp, "touchEnd", []);
  await sleep(80);
}

async function shoot(page, name) {
  const file = path.join(shots, name + ".png");
  await page.screenshot({ path: file });
  return file;
}

// A phone's motion sensor (the page's init script sends window.__posture, the reading with
// gravity in m/s^2 along the device's axes, 30 times a second as a browser does).
const setPosture = (page, p) => page.evaluate((p) => { window.__posture = p; }, p);

// The frames of `ms` of play: the medians of their intervals (as the browser paced them) and of
// the time the game's frame took, in milliseconds.
async function frameTime(page, ms) {
  await hook(page, "nitro_frame_times");
  await sleep(ms);
  const frames = (await hook(page, "nitro_frame_times")).split(";").filter(Boolean).map((f) => f.split(" ").map(Number));
  const median = (v) => v.sort((a, b) => a - b)[Math.floor(v.length / 2)];
  return { frames: frames.length, intervalMs: median(frames.map((f) => f[0])), workMs: median(frames.map((f) => f[1])) };
}

async function gameErrors(page) {
  return (await logLines(page)).filter((l) => /^error: /.test(l));
}

// ---- the checks ----

async function main() {
  const files = ["nitrolane.wasm", "nitrolane.data", "nitrolane.js"].map((f) => fs.statSync(path.join(site, f)).size);
  const download = files.reduce((a, b) => a + b, 0);
  check(download <= kMaxDownload, "the download is at most 15 MB",
    `${(download / 1e6).toFixed(2)} MB (wasm ${(files[0] / 1e6).toFixed(2)}, data ${(files[1] / 1e6).toFixed(2)}, js ${(files[2] / 1e6).toFixed(2)})`);

  const server = await new Promise((resolve) => serve(site, 0, (s, port) => resolve({ s, port })));
  const base = `http://127.0.0.1:${server.port}/`;
  const browser = await chromium.launch({
    executablePath: findChromium(),
    headless: true,
    args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
           "--disable-background-networking", "--disable-component-update", "--disable-sync",
           "--no-first-run", "--disable-quic", "--autoplay-policy=no-user-gesture-required"],
  });
  const figures = {};
  let page = null;
  try {
    const context = await browser.newContext({ viewport: phone, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
    page = await context.newPage();
    const pageErrors = [];
    page.on("pageerror", (e) => pageErrors.push(String(e)));
    const cdp = await context.newCDPSession(page);

    // How long the page takes to the main menu: the median of five loads, each in a new
    // context (nothing cached, nothing stored).
    const menuTimes = [], splashTimes = [];
    for (let i = 0; i < 5; i++) {
      const fresh = await browser.newContext({ viewport: phone, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
      const p = await fresh.newPage();
      await p.goto(base);
      await waitForLine(p, /^scene loaded: MainMenu$/);
      const loads = await p.evaluate(() => window.nitro.loads);
      menuTimes.push(loads.MainMenu / 1000);
      splashTimes.push(loads.Splash / 1000);
      await fresh.close();
    }
    const median = (v) => v.slice().sort((a, b) => a - b)[Math.floor(v.length / 2)];
    figures.secondsToSplash = median(splashTimes);
    figures.secondsToMainMenu = median(menuTimes);
    // A figure, not a check: tests never assert on time, and a busy machine stretches it.
    console.log(`     the main menu is up ${figures.secondsToMainMenu.toFixed(2)} s after the page's start ` +
      `(median of ${menuTimes.map((t) => t.toFixed(2)).join(", ")}; the aim is ${kAimSecondsToMenu} s; ` +
      `the splash is up after ${figures.secondsToSplash.toFixed(2)} s and shows for 2 s)`);

    // The phone's share sheet records what it is given.
    await page.addInitScript(() => {
      window.__shares = [];
      navigator.canShare = () => true;
      navigator.share = async (data) => {
        const files = await Promise.all((data.files || []).map(async (f) => ({
          name: f.name, type: f.type, size: f.size,
          head: String.fromCharCode(...new Uint8Array(await f.slice(0, 4).arrayBuffer())),
        })));
        window.__shares.push({ text: data.text || "", url: data.url || "", files });
      };
    });
    // The racer: splash and main menu. The phone lies on its left side with its player.
    await page.addInitScript(() => {
      window.__posture = { x: 9.81, y: 0, z: 0 };
      setInterval(() => window.dispatchEvent(new DeviceMotionEvent("devicemotion", {
        accelerationIncludingGravity: window.__posture, interval: 33,
      })), 33);
    });
    await page.goto(base);
    await waitForLine(page, /^scene loaded: Splash$/);
    await sleep(400);
    await shoot(page, "splash");
    check(true, "the splash loads", "splash.png");
    await waitForLine(page, /^scene loaded: MainMenu$/);
    const webgl = await page.evaluate(() => {
      const gl = document.getElementById("canvas").getContext("webgl2");
      const info = gl && gl.getExtension("WEBGL_debug_renderer_info");
      return gl ? (info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : gl.getParameter(gl.RENDERER)) : "";
    });
    console.log(`     WebGL 2 renderer: ${webgl}`);
    await sleep(600);
    await shoot(page, "main-menu");
    figures.menu = await frameTime(page, 3000);

    // The wallet survives a reload: in the item shop G adds a thousand coins (a desktop
    // browser's keyboard), three taps buy nitrous with six hundred of them; then a reload.
    const coins = async () => Number((await hook(page, "nitro_setting", "TotalCoins")) || 0);
    const nitrous = async () => Number((await hook(page, "nitro_setting", "NitrousCount")) || 0);
    const before = await coins(), nitrousBefore = await nitrous();
    await tap(page, cdp, "Store");
    await sleep(500);
    await page.keyboard.press("g");
    await sleep(300);
    for (let i = 0; i < 3; i++) {
      await tap(page, cdp, "BuyNitrous");
      await sleep(200);
    }
    await sleep(300);
    await shoot(page, "shop");
    const earned = await coins(), bought = await nitrous();
    await page.waitForFunction(() => Module.nitroStorage && !Module.nitroStorage.busy, null, { timeout: 5000 });
    await page.reload();
    await waitForLine(page, /^scene loaded: Splash$/);
    const kept = await coins(), nitrousKept = await nitrous();
    check(earned === before + 400 && bought === nitrousBefore + 3 && kept === earned && nitrousKept === bought,
      "a reload keeps \"TotalCoins\" (and what they bought)",
      `coins ${before} -> ${earned} (+1000, -600 for nitrous), ${kept} after the reload; ` +
      `nitrous ${nitrousBefore} -> ${bought}, ${nitrousKept} after the reload`);

    // Touch taps through the menus into a highway run.
    await waitForLine(page, /^scene loaded: MainMenu$/);
    await sleep(500);
    await tap(page, cdp, "Play");
    await sleep(700);
    await shoot(page, "garage");
    await tap(page, cdp, "play");
    await sleep(700);
    await shoot(page, "levels");
    await tap(page, cdp, "highway");
    await waitForLine(page, /^scene loaded: highWayGameplay$/, 30000);
    check(true, "touch taps drive the menus into a highway run", "garage.png, levels.png");
    await sleep(1500);
    await shoot(page, "highway");
    figures.highway = await frameTime(page, 4000);

    // Steering by tilt: the run took the side-lying posture as level; a clockwise turn of
    // the phone (as its player sees it) steers right, an anticlockwise one left.
    const bikeX = async () => Number((await hook(page, "nitro_position", "Player")).split(" ")[0]);
    const x0 = await bikeX();
    const turn = (deg) => ({ x: 9.81 * Math.cos(deg * Math.PI / 180), y: 9.81 * Math.sin(deg * Math.PI / 180), z: 0 });
    await setPosture(page, turn(30));
    await sleep(900);
    const tiltRight = Number((await hook(page, "nitro_state")).split(" ")[3]);
    const x1 = await bikeX();
    await shoot(page, "tilted-right");
    await setPosture(page, turn(-30));
    await sleep(1400);
    const x2 = await bikeX();
    await setPosture(page, turn(0));
    check(tiltRight > 0.4 && x1 > x0 + 0.5 && x2 < x1 - 0.5,
      "device motion steers the bike from the posture held at the run's start",
      `tilt ${tiltRight.toFixed(2)}; bike x ${x0.toFixed(2)} -> ${x1.toFixed(2)} (right) -> ${x2.toFixed(2)} (left)`);

    // Two thumbs: brake and nitrous held at once.
    const brake = await pointOf(page, "BrakeButton"), nitro = await pointOf(page, "NitrousButton");
    await touch(cdp, "touchStart", [{ ...brake, id: 1 }]);
    await sleep(60);
    await touch(cdp, "touchStart", [{ ...brake, id: 1 }, { ...nitro, id: 2 }]);
    await sleep(500);
    await shoot(page, "two-thumbs");
    await touch(cdp, "touchEnd", [{ ...brake, id: 1 }]);
    await sleep(60);
    await touch(cdp, "touchEnd", []);
    check(true, "brake and nitrous held with two fingers", "two-thumbs.png");

    const errs = (await gameErrors(page)).concat(pageErrors);
    check(errs.length === 0, "the racer ran without errors", errs.slice(0, 3).join(" | "));

    // The golf game.
    await page.goto(base + "?scene=Main&seed=9");
    await waitForLine(page, /^scene loaded: Main$/);
    await sleep(700);
    await shoot(page, "golf");
    await tap(page, cdp, "playBtn");
    await waitForLine(page, /^golf: Playing$/, 5000);
    const from = { x: phone.width * 0.5, y: phone.height * 0.55 };
    await touch(cdp, "touchStart", [from]);
    for (let i = 1; i <= 10; i++) {
      await sleep(30);
      await touch(cdp, "touchMove", [{ x: from.x + 8 * i, y: from.y - 5 * i }]);
    }
    await shoot(page, "golf-aim");
    await touch(cdp, "touchEnd", []);
    await sleep(2500);
    await shoot(page, "golf-shot");
    figures.golf = await frameTime(page, 3000);
    const golfErrs = (await gameErrors(page)).concat(pageErrors);
    check(golfErrs.length === 0, "the golf game loads and plays by touch", "golf.png, golf-aim.png, golf-shot.png");

    // Short hops spend the strokes; the game over's still, then its clip, go to the phone's
    // share sheet.
    for (let i = 0; i < 6 && !(await logLines(page)).some((l) => /^golf: out of strokes$/.test(l)); i++) {
      await touch(cdp, "touchStart", [from]);
      for (let k = 1; k <= 4; k++) {
        await sleep(20);
        await touch(cdp, "touchMove", [{ x: from.x, y: from.y - 5 * k }]);
      }
      await touch(cdp, "touchEnd", []);
      await sleep(1600);
    }
    await waitForLine(page, /^golf: game over/, 15000);
    await sleep(1500);
    await tap(page, cdp, "Share");
    await tap(page, cdp, "SwitchFormat");
    await sleep(300);
    await tap(page, cdp, "Share");
    await sleep(1500);
    await shoot(page, "golf-shared");
    const shared = await page.evaluate(() => window.__shares);
    const file = (i, type, head) => shared[i] && shared[i].files.length === 1 && shared[i].text &&
      shared[i].files[0].type === type && shared[i].files[0].size > 10000 && shared[i].files[0].head.startsWith(head);
    check(shared.length === 2 && file(0, "image/png", "\x89PNG") && file(1, "image/gif", "GIF8"),
      "the golf game's still and clip go to the phone's share sheet (a PNG, a GIF)",
      JSON.stringify(shared).slice(0, 300) + "; golf-shared.png");
    await context.close();

    // The highway at the phone layout's own 640 x 1136 pixels, as the native build measures it.
    const big = await browser.newContext({ viewport: { width: 640, height: 1136 }, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
    const ride = await big.newPage();
    await ride.goto(base + "?scene=highWayGameplay&seed=1");
    await waitForLine(ride, /^scene loaded: highWayGameplay$/);
    await sleep(2000);
    figures.highway640x1136 = await frameTime(ride, 5000);
    await big.close();

    // A browser without WebGL 2 is told so.
    const bare = await browser.newContext({ viewport: phone });
    const plain = await bare.newPage();
    await plain.addInitScript(() => {
      const get = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === "webgl2" ? null : get.call(this, kind, ...rest);
      };
    });
    await plain.goto(base);
    await plain.waitForFunction(() => window.nitro && window.nitro.ended === "no WebGL 2");
    const said = await plain.textContent("#message");
    await plain.screenshot({ path: path.join(shots, "no-webgl2.png") });
    check(/WebGL 2/.test(said), "without WebGL 2 the page says so", "no-webgl2.png");
    await bare.close();
  } catch (e) {
    check(false, "the browser test ran to its end", e.message);
    if (page) {
      const tail = (await logLines(page).catch(() => [])).filter((l) => !/^Dsitance/.test(l)).slice(-12);
      console.log("     the game's last log lines:\n       " + tail.join("\n       "));
      await shoot(page, "failure").catch(() => {});
    }
  } finally {
    await browser.close();
    server.s.close();
  }
  for (const [name, v] of Object.entries(figures))
    console.log(`     ${name}: ${typeof v === "number" ? v.toFixed(2) + " s" : `${v.frames} frames, ` +
      `interval ${v.intervalMs.toFixed(1)} ms, frame work ${v.workMs.toFixed(1)} ms (medians)`}`);
  console.log(`     screenshots in ${shots}`);
  console.log(`web test: ${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

main();
