// The engine's data as the page receives it (see web/engine/API.md): types only, checked by
// `tsc --checkJs`. Field names are the engine's JSON names.

/**
 * One answer. A levelled answer has grades, bonus and points; a wild one has x (grade plus
 * bonus per attribute).
 * @typedef {object} CalcAnswer
 * @property {number[]} [grades]
 * @property {number[]} [x]
 * @property {number[]} [bonus]
 * @property {number[]} [points]
 * @property {number} series
 * @property {number} [obtained_level]
 * @property {number} [deficit]
 * @property {number} percent
 * @property {boolean} [tolerant]
 * @property {boolean} [consistent]
 * @property {number[]} stats
 * @property {number[]} bp
 * @property {number[]} [drops]       with species grades: levelled drops, wild x − grade
 * @property {number} [total_drop]    with species grades: the total drop as the list prints it
 * @property {number} grade_total     the grade sum the list prints without species grades
 */

/**
 * Why nothing was found, as numbers.
 * @typedef {object} Diagnosis
 * @property {number[]} bp_min
 * @property {number[]} bp_max
 * @property {number[]} apparent
 * @property {number} total
 * @property {boolean} species_known
 * @property {number[]} [species_grades]
 */

/**
 * @typedef {object} Ranges
 * @property {number[]} bpMin
 * @property {number[]} bpMax
 * @property {number[]} [gradeMin]
 * @property {number[]} [gradeMax]
 * @property {number} [totalDropMin]
 * @property {number} [totalDropMax]
 */

/**
 * One calculation's result.
 * @typedef {object} CalcResult
 * @property {'levelled' | 'wild'} path
 * @property {number} count
 * @property {boolean} [count_is_lower_bound]
 * @property {number} stored
 * @property {boolean} completed
 * @property {number} level
 * @property {number} obtained_level
 * @property {number} ratio
 * @property {string} mode
 * @property {number} [split_point_answers]
 * @property {boolean} [split_point_answers_is_lower_bound]
 * @property {number} [split_point_level]
 * @property {string} [interrupted]
 * @property {string} [title]
 * @property {CalcAnswer[]} answers
 * @property {string[]} lines
 * @property {number[]} [speciesGrades]
 * @property {number[]} [sureDrops]
 * @property {string} [sureDropLine]
 * @property {string} [sure_drop_text]
 * @property {number[][]} [dropGrid]
 * @property {string[]} [probableLines]
 * @property {Ranges} [ranges]
 * @property {{name: string, grades: number[] | null}} species
 * @property {string} speciesName
 * @property {boolean} [partial_mixed]
 * @property {number} [other_ratio]
 * @property {Diagnosis} [diagnosis]
 * @property {number} [recorded]
 * @property {string} [unknown_name]        a name in the line or species field that no table knows
 * @property {string[]} [name_suggestions]  the closest known names
 * @property {string} [grades_edition]      the table the grades came from, when worth saying
 * @property {boolean} [other_edition_tried] the chosen table gave nothing: the other one's grades
 * @property {string} [fallback_mode]       智 found nothing: the answers are this mode's
 * @property {string} [fallback_mode_text]
 * @property {Correction[]} [corrections]   no answer: the slips that, set right, give answers
 * @property {Take} [split_point_take]      the split-points note's advice as the fields to take
 * @property {SpeciesFit[]} [species_fits]  no species typed: the species that explain the stats
 * @property {string} [species_fits_text]
 * @property {boolean} [species_fits_cut_short]
 * @property {number} [species_fits_tried]
 * @property {number} [species_fits_total]
 */

/**
 * The fields of a request that carry out an offered action; the other fields stay.
 * @typedef {object} Take
 * @property {string} [stats]
 * @property {string} [level]
 * @property {string} [species]
 * @property {string} [mode]
 * @property {string} [obtainedLevel]
 * @property {string[]} [mixedKinds]
 */

/**
 * @typedef {object} Correction
 * @property {string} stats
 * @property {number} level
 * @property {string} change
 * @property {number} count
 * @property {boolean} [count_is_lower_bound]
 * @property {string} text
 * @property {string} [species]
 * @property {Take} take
 */

/**
 * @typedef {object} SpeciesFit
 * @property {string} name
 * @property {number[]} grades
 * @property {number} count
 * @property {boolean} [count_is_lower_bound]
 * @property {boolean} wild
 * @property {number} total_drop
 * @property {number} percent
 * @property {string} [grades_edition]
 * @property {string} text
 * @property {Take} take
 */

export {};
