// Serves the browser build's folder on the loopback address:
//   node web/serve.cjs FOLDER [PORT]      (port 8080 if none; 0 picks a free one)
// Only files inside FOLDER are served, with the types browsers need (WebAssembly must come as
// application/wasm to be compiled while it downloads). Prints "serving http://127.0.0.1:PORT/".
"use strict";
const http = require("http");
const fs = require("fs");
const path = require("path");

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
};

function serve(folder, port, onReady) {
  const root = fs.realpathSync(folder);
  const server = http.createServer((req, res) => {
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, "http://127.0.0.1").pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (name.endsWith("/")) name += "index.html";
    const file = path.join(root, path.normalize(name));
    if (file !== root && !file.startsWith(root + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    fs.stat(file, (err, st) => {
      if (err || !st.isFile()) {
        res.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
        return;
      }
      res.writeHead(200, {
        "Content-Type": types[path.extname(file)] || "application/octet-stream",
        "Content-Length": st.size,
        // A new build must reach the page at its next load.
        "Cache-Control": "no-cache",
      });
      if (req.method === "HEAD") res.end();
      else fs.createReadStream(file).pipe(res);
    });
  });
  server.listen(port, "127.0.0.1", () => onReady(server, server.address().port));
  return server;
}

module.exports = { serve };

if (require.main === module) {
  const folder = process.argv[2];
  if (!folder || !fs.existsSync(folder)) {
    console.error("usage: node web/serve.cjs FOLDER [PORT]");
    process.exit(2);
  }
  const port = Number(process.argv[3] ?? 8080);
  serve(folder, port, (_server, actual) => console.log(`serving http://127.0.0.1:${actual}/`));
}
