// The web page in Debian's chromium, headless: the site (SITE, default
// build-web/site) served from 127.0.0.1. Prints figures as "name value"
// lines, as pty_bench does:
// - web.first_screen_ms: from the start of the page's load to the first
//   complete selection page in its text mirror (drawn on the canvas in the
//   same step), the median of 10 loads, each in a fresh browser context;
// - web.key_frame_median_ms / web.key_frame_p95_ms: from a keydown (its
//   event time) to the start of the first animation frame after the screen
//   changed for it, 100 cursor keys at the selection page;
// - web.idle_cpu_pct: the CPU time of every chromium process over 10 s at
//   the selection page from 3 s after the last key, as a share of one core; web.idle_blank_cpu_pct the
//   same browser's over 10 s on an empty page;
// - web.site_gzip_kb: the site's files, each gzipped at level 9.
"use strict";
const fs = require("fs");
const http = require("http");
const path = require("path");
const zlib = require("zlib");
const puppeteer = require("puppeteer-core");

const site = path.resolve(process.argv[2] || "build-web/site");
const types = {".html": "text/html", ".js": "text/javascript",
               ".wasm": "application/wasm"};

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor((sorted.length - 1) / 2)];
}

function nearestRank(values, share) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.max(0, Math.ceil(share * sorted.length) - 1)];
}

// CPU seconds of the process `pid` and its descendants.
function cpuSeconds(pid) {
  const tick = 100;  // USER_HZ
  let total = 0;
  for (const entry of fs.readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) {
      continue;
    }
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, "utf8");
      const fields = stat.substring(stat.lastIndexOf(")") + 2).split(" ");
      // Processes of the browser: its own and those with it as an ancestor
      // (followed by the parent's pid, field 4).
      let parent = Number(entry);
      for (let depth = 0; depth < 8 && parent > 1; ++depth) {
        if (parent === pid) {
          total += (Number(fields[11]) + Number(fields[12])) / tick;
          break;
        }
        const up = fs.readFileSync(`/proc/${parent}/stat`, "utf8");
        parent = Number(up.substring(up.lastIndexOf(")") + 2).split(" ")[1]);
      }
    } catch (error) {
      // the process has gone
    }
  }
  return total;
}

async function main() {
  const server = http.createServer((request, response) => {
    let name = new URL(request.url, "http://127.0.0.1").pathname;
    name = name === "/" ? "/index.html" : name;
    fs.readFile(path.join(site, path.normalize(name)), (error, bytes) => {
      response.writeHead(error ? 404 : 200,
                         {"Content-Type": types[path.extname(name)] || "text/plain"});
      response.end(error ? "" : bytes);
    });
  });
  await new Promise(resolve => server.listen(0, "127.0.0.1", resolve));
  const origin = `http://127.0.0.1:${server.address().port}/`;
  const args = process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : [];
  const browser = await puppeteer.launch({executablePath: "/usr/bin/chromium",
                                          headless: true, args});
  const title = "M A I N   S E L E C T I O N   P A G E";
  const watch = wanted => {
    window.firstScreen = null;
    new MutationObserver(() => {
      const region = document.getElementById("screen-text");
      if (window.firstScreen === null && region && region.textContent.includes(wanted)) {
        window.firstScreen = performance.now();
      }
    }).observe(document, {subtree: true, childList: true,
                                          characterData: true});
  };

  const starts = [];
  for (let i = 0; i < 10; ++i) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.evaluateOnNewDocument(watch, title);
    await page.goto(origin);
    await page.waitForFunction(() => window.firstScreen !== null, {polling: 10});
    starts.push(await page.evaluate(() => window.firstScreen));
    if (process.env.QW_DEBUG) console.error("start", starts[i]);
    await context.close();
  }

  // Each key's time to the first animation frame after the screen changed
  // for it, recorded in the page.
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(() => {
    window.keyFrames = [];
    let pressed = null;
    window.addEventListener("keydown", event => { pressed = event.timeStamp; },
                            {capture: true});
    new MutationObserver(() => {
      if (pressed === null) {
        return;
      }
      const key = pressed;
      pressed = null;
      requestAnimationFrame(() => window.keyFrames.push(performance.now() - key));
    }).observe(document, {childList: true, characterData: true, subtree: true});
  });
  await page.goto(origin);
  await page.waitForFunction(
      wanted => (document.getElementById("screen-text") || {textContent: ""})
                    .textContent.includes(wanted), {polling: 10}, title);
  await new Promise(resolve => setTimeout(resolve, 500));
  for (let i = 0; i < 100; ++i) {
    await page.keyboard.press(i % 2 === 0 ? "ArrowDown" : "ArrowUp");
    await page.waitForFunction(count => window.keyFrames.length > count,
                               {polling: 5}, i);
  }
  const frames = await page.evaluate(() => window.keyFrames);

  // Idle from 3 s after the last key: the sound rests 2 s after it.
  await new Promise(resolve => setTimeout(resolve, 3000));
  const pid = browser.process().pid;
  const before = cpuSeconds(pid);
  const idle = 10;
  await new Promise(resolve => setTimeout(resolve, idle * 1000));
  const cpu = (cpuSeconds(pid) - before) / idle * 100;
  // The same browser showing an empty page instead, for comparison.
  await page.goto("about:blank");
  await new Promise(resolve => setTimeout(resolve, 1000));
  const blank_before = cpuSeconds(pid);
  await new Promise(resolve => setTimeout(resolve, idle * 1000));
  const blank = (cpuSeconds(pid) - blank_before) / idle * 100;
  await browser.close();
  server.close();

  let gzip = 0;
  for (const file of fs.readdirSync(site)) {
    gzip += zlib.gzipSync(fs.readFileSync(path.join(site, file)), {level: 9}).length;
  }
  console.log(`web.first_screen_ms ${median(starts).toFixed(1)}`);
  console.log(`web.key_frame_median_ms ${median(frames).toFixed(2)}`);
  console.log(`web.key_frame_p95_ms ${nearestRank(frames, 0.95).toFixed(2)}`);
  console.log(`web.idle_cpu_pct ${cpu.toFixed(3)}`);
  console.log(`web.idle_blank_cpu_pct ${blank.toFixed(3)}`);
  console.log(`web.site_gzip_kb ${(gzip / 1024).toFixed(1)}`);
}

main().catch(error => {
  console.error(error);
  process.exit(1);
});
