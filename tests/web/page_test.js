// The course's web page in Debian's chromium, headless, driven by
// puppeteer-core: the site scripts/web.sh built (SITE, default
// build-web/site) served from 127.0.0.1. The screen is read from the page's
// live region, which mirrors it as text. Prints one line per test; exits 1
// when any failed. NODE_PATH may say where puppeteer-core is installed.
"use strict";
const fs = require("fs");
const http = require("http");
const path = require("path");
const puppeteer = require("puppeteer-core");

const site = path.resolve(process.argv[2] || "build-web/site");
const chromium = process.env.CHROMIUM || "/usr/bin/chromium";
const types = {".html": "text/html", ".js": "text/javascript",
               ".wasm": "application/wasm"};

function serve() {
  const server = http.createServer((request, response) => {
    let name = new URL(request.url, "http://127.0.0.1").pathname;
    if (name === "/") {
      name = "/index.html";
    }
    const file = path.join(site, path.normalize(name));
    fs.readFile(file, (error, bytes) => {
      if (error || !file.startsWith(site)) {
        response.writeHead(404);
        response.end();
        return;
      }
      response.writeHead(200, {"Content-Type": types[path.extname(file)] ||
                                               "application/octet-stream"});
      response.end(bytes);
    });
  });
  return new Promise(resolve => server.listen(0, "127.0.0.1", () => resolve(server)));
}

const kPrompt = "Press SPACEBAR to continue...";

// A page of the course, with what it logged as errors.
class Course {
  constructor(page, errors) {
    this.page = page;
    this.errors = errors;
  }

  screen() {
    return this.page.$eval("#screen-text", region => region.textContent);
  }

  async shows(text, timeout = 5000) {
    try {
      await this.page.waitForFunction(
          wanted => document.getElementById("screen-text").textContent.includes(wanted),
          {timeout, polling: 20}, text);
    } catch (error) {
      throw new Error(`the screen never showed "${text}"; it shows:\n${await this.screen()}`);
    }
  }

  async leaves(text) {
    await this.page.waitForFunction(
        wanted => !document.getElementById("screen-text").textContent.includes(wanted),
        {timeout: 5000, polling: 20}, text);
  }

  // Presses `key` until the screen leaves `text`: a key pressed as a page
  // opens may be flushed with the type-ahead, as the program means it to.
  async answer(text, key) {
    await this.shows(text);
    for (let tries = 0; tries < 10; ++tries) {
      await this.page.keyboard.press(key);
      try {
        await this.page.waitForFunction(
            wanted => !document.getElementById("screen-text").textContent.includes(wanted),
            {timeout: 1000, polling: 20}, text);
        return;
      } catch (error) {
        // pressed too soon; again
      }
    }
    throw new Error(`the screen never left "${text}":\n${await this.screen()}`);
  }

  // Types each letter of `letters` once the exercise's box shows it.
  async typeInTheBox(letters) {
    for (const letter of letters) {
      await this.shows(`║ ${letter} ║`);
      await this.page.keyboard.type(letter);
    }
  }

  // How many sounds the page has started in Web Audio.
  sounds() {
    return this.page.evaluate(() => window.soundsStarted);
  }

  notice() {
    return this.page.$eval("#notice", notice => notice.textContent);
  }

  // Enrols a student at ADMIN's main menu: first name, no initial, last
  // name, confirmed.
  async enrol(first, last) {
    await this.page.keyboard.press("Enter");
    await this.shows("First Name:");
    await this.page.keyboard.type(first);
    await this.page.keyboard.press("Enter");
    await this.shows("Middle Int:");
    await this.page.keyboard.press("Enter");
    await this.page.keyboard.type(last);
    await this.page.keyboard.press("Enter");
    await this.answer("Is this correct? (Y or N)", "y");
  }

  // The bytes of what the page's link `selector` offered last.
  async offered(selector) {
    await this.page.click(selector);
    return Buffer.from(await this.page.evaluate(async () =>
        Array.from(new Uint8Array(await window.offered.at(-1).arrayBuffer()))));
  }
}

async function main() {
  const server = await serve();
  const origin = `http://127.0.0.1:${server.address().port}/`;
  const args = ["--autoplay-policy=no-user-gesture-required"];
  // Chromium's sandbox cannot start as root.
  if (process.getuid && process.getuid() === 0) {
    args.push("--no-sandbox");
  }
  const browser = await puppeteer.launch({executablePath: chromium,
                                          headless: true, args});
  // Each test in a browser context of its own: storage of its own.
  async function open(query, prepare) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    const errors = [];
    page.on("console", message => {
      if (message.type() === "error") {
        errors.push(message.text());
      }
    });
    page.on("pageerror", error => errors.push(error.message));
    await page.evaluateOnNewDocument(() => {
      // What the page's links offer (a download, the report), kept to read.
      window.offered = [];
      const objectUrl = URL.createObjectURL;
      URL.createObjectURL = blob => {
        window.offered.push(blob);
        return objectUrl(blob);
      };
      window.soundsStarted = 0;
      const start = AudioBufferSourceNode.prototype.start;
      AudioBufferSourceNode.prototype.start = function (...when) {
        window.soundsStarted += 1;
        return start.apply(this, when);
      };
    });
    if (prepare) {
      await page.evaluateOnNewDocument(prepare);
    }
    await page.goto(origin + query);
    return new Course(page, errors);
  }

  const tests = [];
  const test = (name, body) => tests.push({name, body});

  test("the selection page is the first screen", async () => {
    const course = await open("");
    await course.shows("M A I N   S E L E C T I O N   P A G E");
    await course.shows("1   Start the Course");
    await course.shows("3   Course Administration");
    return course;
  });

  test("a guest types Unit 1's first drill key by key, a wrong key beeping",
       async () => {
    const course = await open("?program=unit1");
    await course.shows("Highlight your choice, then press Enter.");
    await course.page.keyboard.type("2");
    await course.page.keyboard.press("Enter");
    await course.answer("(Y or N)", "y");
    // The lesson's pages, each ended by the space bar, or by Enter at the
    // keyboard picture, until the exercise's box stands empty.
    const begin = "press the SPACEBAR to begin exercise";
    for (let page = 0; page < 12; ++page) {
      await course.page.waitForFunction(
          (...wanted) => wanted.some(text =>
              document.getElementById("screen-text").textContent.includes(text)),
          {timeout: 8000, polling: 20}, kPrompt, "Press ENTER when", begin);
      const screen = await course.screen();
      if (screen.includes(begin)) {
        break;
      }
      if (screen.includes(kPrompt)) {
        await course.answer(kPrompt, "Space");
      } else {
        await course.answer("Press ENTER when", "Enter");
      }
    }
    await course.answer(begin, "Space");
    // A wrong key for the first letter: the error beep, in Web Audio.
    await course.shows("║ a ║");
    const sounds = await course.sounds();
    await course.page.keyboard.type("j");
    await course.page.waitForFunction(
        before => window.soundsStarted > before, {timeout: 2000}, sounds)
        .catch(() => { throw new Error("the wrong key scheduled no sound in Web Audio"); });
    await course.typeInTheBox("afsdsfdasfsdafdsfafsdfadsaf");
    await course.page.keyboard.press("Space");
    await course.shows("Accuracy =");
    return course;
  });

  test("a student enrolled with ADMIN is still there after a reload", async () => {
    const course = await open("?program=admin");
    await course.shows("Number of Students Enrolled = 0");
    await course.enrol("ada", "lovelace");
    await course.shows("Number of Students Enrolled = 1");
    await course.page.reload();
    await course.shows("Number of Students Enrolled = 1");
    await course.page.goto(origin);
    await course.shows("1   Start the Course");
    await course.page.keyboard.type("1");
    await course.page.keyboard.press("Enter");
    await course.shows("Ada Lovelace");
    return course;
  });

  test("the course downloaded in one browser loads in another; the report",
       async () => {
    const teacher = await open("?program=admin");
    await teacher.shows("Number of Students Enrolled = 0");
    await teacher.enrol("bob", "smith");
    await teacher.shows("Number of Students Enrolled = 1");
    const archive = await teacher.offered("#download");
    const report = (await teacher.offered("#report")).toString("utf8");
    if (!report.includes("Bob Smith") || !report.startsWith("<!DOCTYPE html>")) {
      throw new Error(`the report's page does not show the student:\n${report}`);
    }
    await teacher.page.browserContext().close();
    const file = path.join(require("os").tmpdir(), `quillowick-${process.pid}.tar`);
    fs.writeFileSync(file, archive);
    const course = await open("?program=admin");
    await course.shows("Number of Students Enrolled = 0");
    course.page.on("dialog", dialog => dialog.accept());
    await (await course.page.$("#load-file")).uploadFile(file);
    await course.shows("Number of Students Enrolled = 1", 10000);
    fs.unlinkSync(file);
    // A file that is no course archive changes nothing, and says why.
    const damaged = path.join(require("os").tmpdir(), `quillowick-${process.pid}-bad.tar`);
    fs.writeFileSync(damaged, archive.subarray(0, 700));
    await (await course.page.$("#load-file")).uploadFile(damaged);
    await course.page.waitForFunction(
        () => /was not loaded/.test(document.getElementById("notice").textContent),
        {timeout: 5000}).catch(async () => {
          throw new Error(`no word of the damaged file: "${await course.notice()}"`);
        });
    fs.unlinkSync(damaged);
    await course.shows("Number of Students Enrolled = 1");
    return course;
  });

  test("a browser that keeps no files: the page says so, a guest runs",
       async () => {
    const course = await open("", () => {
      Storage.prototype.setItem = () => {
        throw new DOMException("refused", "QuotaExceededError");
      };
    });
    await course.shows("Unit 1");
    if (!/keeps no files/.test(await course.notice())) {
      throw new Error(`the page does not say so: "${await course.notice()}"`);
    }
    course.errors.length = 0;
    return course;
  });

  test("a save the full storage refuses is said on the page and the screen",
       async () => {
    const course = await open("?program=admin", () => {
      const put = Storage.prototype.setItem;
      Storage.prototype.setItem = function (key, value) {
        if (key.startsWith("quillowick:0:")) {
          throw new DOMException("full", "QuotaExceededError");
        }
        return put.call(this, key, value);
      };
    });
    await course.shows("Number of Students Enrolled = 0");
    await course.enrol("ada", "lovelace");
    await course.page.waitForFunction(
        () => /not kept/.test(document.getElementById("notice").textContent),
        {timeout: 5000});
    const screen = await course.screen();
    if (screen.includes("Number of Students Enrolled = 1")) {
      throw new Error(`the refused save looks done:\n${screen}`);
    }
    return course;
  });

  test("the certificate of a passed final test is a print-ready page",
       async () => {
    const course = await open("?program=final");
    await course.answer(kPrompt, "Space");
    await course.shows("Final Test Instructions:");
    await course.page.keyboard.press("Space");
    await course.answer("Press SPACEBAR to begin...", "Space");
    const lines = [
      "Word processing is a buzzword that identifies the effort currently being",
      "made to enable an executive to turn his or her ideas into letters and",
      "reports at top speed, with utmost accuracy, with the least work, and at",
      "the lowest cost.  The equipment that plays the most vital part in this",
      "process is the computer.  Many competent experts report that the frequency",
      "of the use of writing papers by this new process will multiply by more",
      "than twelve times in just the next few years.",
    ];
    for (const line of lines) {
      await course.shows(line);
      await course.page.keyboard.type(line);
      await course.page.keyboard.press("Enter");
    }
    await course.shows("C O N G R A T U L A T I O N S");
    await course.answer(kPrompt, "Space");
    await course.shows("Guest");
    await course.page.keyboard.type("3");
    await course.shows("PRINT CERTIFICATE");
    await course.page.keyboard.type("May 5, 1985");
    await course.page.keyboard.press("Enter");
    await course.answer("Is May 5, 1985 the correct date? (Y or N)", "y");
    await course.answer("Press ENTER to print... (or [Esc] to Quit)", "Enter");
    await course.shows("Printing Completed");
    await course.page.click("#certificate");
    const frame = await (await course.page.waitForSelector("#certificate-page")).contentFrame();
    await frame.waitForSelector(".page");
    const text = await frame.$eval("body", body => body.textContent);
    const css = await frame.$eval("style", style => style.textContent);
    if (!text.includes("G u e s t") && !text.includes("Guest")) {
      throw new Error(`the certificate does not name the guest:\n${text}`);
    }
    if (!text.includes("May 5, 1985") || !css.includes("size: A4")) {
      throw new Error(`the certificate is not the printed page:\n${text}`);
    }
    return course;
  });

  // The tests run side by side, each in its own browser context.
  const results = await Promise.all(tests.map(async ({name, body}) => {
    const started = Date.now();
    try {
      const course = await body();
      if (course.errors.length > 0) {
        throw new Error("the console showed errors:\n" + course.errors.join("\n"));
      }
      await course.page.browserContext().close();
      return {passed: true, line: `ok ${name} (${Date.now() - started} ms)`};
    } catch (error) {
      return {passed: false,
              line: `FAILED ${name} (${Date.now() - started} ms)\n${error.message}`};
    }
  }));
  for (const {line} of results) {
    console.log(line);
  }
  const failed = results.filter(result => !result.passed).length;
  await browser.close();
  server.close();
  process.exit(failed > 0 ? 1 : 0);
}

main().catch(error => {
  console.error(error);
  process.exit(1);
});
