// The player's data kept in this browser (IndexedDB): the my-pet library, the text of
// an imported mypet.ini around the library section, and custom species (spetdata.ini).
// Nothing here is ever sent anywhere.

import { cleanSightings } from './share.js';

const DB_NAME = 'zorvane';
const DB_VERSION = 1;
let dbPromise = null;

function open() {
  if (!dbPromise) {
    dbPromise = new Promise((resolve, reject) => {
      const req = indexedDB.open(DB_NAME, DB_VERSION);
      req.onupgradeneeded = () => {
        const db = req.result;
        if (!db.objectStoreNames.contains('pets')) db.createObjectStore('pets', { keyPath: 'id', autoIncrement: true });
        if (!db.objectStoreNames.contains('files')) db.createObjectStore('files', { keyPath: 'name' });
      };
      req.onsuccess = () => resolve(req.result);
      req.onerror = () => reject(req.error);
    });
  }
  return dbPromise;
}

function done(tx) {
  return new Promise((resolve, reject) => {
    tx.oncomplete = () => resolve();
    tx.onerror = () => reject(tx.error);
    tx.onabort = () => reject(tx.error || new Error('aborted'));
  });
}

function request(req) {
  return new Promise((resolve, reject) => {
    req.onsuccess = () => resolve(req.result);
    req.onerror = () => reject(req.error);
  });
}

/**
 * One library pet as kept here: the entry text of the desktop program's library, and the
 * sightings (calculation inputs) it was saved with, first one first.
 * @typedef {{ id: number, order: number, value: string, history: Record<string, any>[] }} Pet
 */

/**
 * A record read back from storage, checked as untrusted text.
 * @param {any} record
 * @returns {Pet | null}
 */
function petOf(record) {
  if (!record || typeof record !== 'object' || typeof record.value !== 'string') return null;
  return { id: record.id, order: Number(record.order) || 0, value: record.value, history: cleanSightings(record.history) };
}

/** Library entries in their order: [{ id, order, value, history }]. */
export async function listPets() {
  const db = await open();
  const all = await request(db.transaction('pets').objectStore('pets').getAll());
  return all.map(petOf).filter(Boolean).sort((a, b) => a.order - b.order || a.id - b.id);
}

/**
 * @param {string} value
 * @param {Record<string, any>[]} [history]
 */
export async function addPet(value, history = []) {
  const db = await open();
  const pets = await listPets();
  const order = pets.length ? pets[pets.length - 1].order + 1 : 1;
  const tx = db.transaction('pets', 'readwrite');
  tx.objectStore('pets').add({ order, value: String(value), history: cleanSightings(history) });
  await done(tx);
}

/** @param {Pet} pet */
export async function putPet(pet) {
  const db = await open();
  const tx = db.transaction('pets', 'readwrite');
  tx.objectStore('pets').put({ id: pet.id, order: pet.order, value: String(pet.value), history: cleanSightings(pet.history) });
  await done(tx);
}

export async function deletePet(id) {
  const db = await open();
  const tx = db.transaction('pets', 'readwrite');
  tx.objectStore('pets').delete(id);
  await done(tx);
}

/**
 * Replaces the whole library in one transaction (an import, or its undo): all or nothing.
 * Each pet is { value, history? }; file, when given, is the mypet.ini kept around the library
 * (null removes it).
 * @param {{ value: string, history?: Record<string, any>[] }[]} list
 * @param {{ text: string } | null | undefined} file
 */
export async function replacePets(list, file) {
  const db = await open();
  const tx = db.transaction(['pets', 'files'], 'readwrite');
  const pets = tx.objectStore('pets');
  pets.clear();
  list.forEach((pet, i) => pets.add({ order: i + 1, value: String(pet.value), history: cleanSightings(pet.history) }));
  if (file) tx.objectStore('files').put({ name: 'mypet.ini', ...file });
  else if (file === null) tx.objectStore('files').delete('mypet.ini');
  await done(tx);
}

export async function deleteFile(name) {
  const db = await open();
  const tx = db.transaction('files', 'readwrite');
  tx.objectStore('files').delete(name);
  await done(tx);
}

export async function getFile(name) {
  const db = await open();
  return (await request(db.transaction('files').objectStore('files').get(name))) || null;
}

export async function putFile(name, data) {
  const db = await open();
  const tx = db.transaction('files', 'readwrite');
  tx.objectStore('files').put({ name, ...data });
  await done(tx);
}
