// 繁/简 switch: every text on the page (our own and the engine's answers) shows in
// Simplified Chinese when asked. Text nodes and a few attributes are converted in
// place; their Traditional originals are kept so that switching back is exact.
// What the player typed (field values) is never touched.

const ATTRIBUTES = ['placeholder', 'title', 'aria-label'];
const originals = new WeakMap(); // Text node -> Traditional text
const attrOriginals = new WeakMap(); // Element -> { attr: Traditional text }
let convert = null; // Traditional -> Simplified
let simplified = false;
let observer = null;
let muted = false;

async function converter() {
  if (!convert) {
    // @ts-expect-error -- the build copies opencc-js's t2cn.js here; it has no types
    const OpenCC = await import('../vendor/opencc-t2cn.js');
    const make = OpenCC.Converter || (OpenCC.default && OpenCC.default.Converter);
    convert = make({ from: 'tw', to: 'cn' });
  }
  return convert;
}

function convertText(node) {
  if (!simplified) return;
  const current = node.data;
  const known = originals.get(node);
  // A node whose text the page changed since we converted it: that text is the new original.
  if (known === undefined || (node.__simplified !== current)) originals.set(node, current);
  const out = convert(originals.get(node));
  node.__simplified = out;
  if (out !== current) node.data = out;
}

function convertAttributes(element) {
  if (!simplified) return;
  let saved = attrOriginals.get(element);
  for (const name of ATTRIBUTES) {
    const value = element.getAttribute(name);
    if (value === null) continue;
    if (!saved) { saved = {}; attrOriginals.set(element, saved); }
    if (saved[`_${name}`] !== value) saved[name] = value;
    const out = convert(saved[name]);
    saved[`_${name}`] = out;
    if (out !== value) element.setAttribute(name, out);
  }
}

function walk(root, fn) {
  if (root.nodeType === Node.TEXT_NODE) { fn(root); return; }
  if (root.nodeType !== Node.ELEMENT_NODE) return;
  if (root.tagName === 'SCRIPT' || root.tagName === 'STYLE' || root.tagName === 'TEXTAREA') return;
  convertAttributes(root);
  for (const child of root.childNodes) walk(child, fn);
}

function apply(root) {
  muted = true;
  walk(root, convertText);
  if (observer) observer.takeRecords();
  muted = false;
}

function restore(root) {
  const visit = (node) => {
    if (node.nodeType === Node.TEXT_NODE) {
      const o = originals.get(node);
      if (o !== undefined && node.__simplified === node.data) node.data = o;
      originals.delete(node);
      delete node.__simplified;
      return;
    }
    if (node.nodeType !== Node.ELEMENT_NODE) return;
    const saved = attrOriginals.get(node);
    if (saved) {
      for (const name of ATTRIBUTES) {
        if (saved[name] !== undefined && node.getAttribute(name) === saved[`_${name}`]) node.setAttribute(name, saved[name]);
      }
      attrOriginals.delete(node);
    }
    for (const child of node.childNodes) visit(child);
  };
  muted = true;
  visit(root);
  if (observer) observer.takeRecords();
  muted = false;
}

export function isSimplified() {
  return simplified;
}

/** Switches the page's script; resolves once every text shows in it. */
export async function setSimplified(on) {
  if (on) await converter();
  simplified = on;
  document.documentElement.lang = on ? 'zh-Hans-CN' : 'zh-Hant-TW';
  if (on) {
    apply(document.body);
    document.title = convert(document.title);
    if (!observer) {
      observer = new MutationObserver((records) => {
        if (muted || !simplified) return;
        muted = true;
        for (const r of records) {
          if (r.type === 'characterData') convertText(r.target);
          else if (r.type === 'attributes') convertAttributes(r.target);
          else for (const n of r.addedNodes) walk(n, convertText);
        }
        observer.takeRecords();
        muted = false;
      });
    }
    observer.observe(document.body, { subtree: true, childList: true, characterData: true, attributes: true, attributeFilter: ATTRIBUTES });
  } else {
    if (observer) observer.disconnect();
    restore(document.body);
    document.title = 'Zorvane 寵物算檔';
  }
}
